#pragma once
// The active match filter: one typed member per criterion control of the filter editor, named
// as the control, with the metadata of each control, and the editor's state flags. The editor
// binds its widgets to it, the filter file reads and writes it, the offer reads it; nobody
// reads the editor's widgets.
#include "domain/filters/FilterModelTable.h"

#include <QString>
#include <QStringList>
#include <QAnyStringView>
#include <QVariant>
#include <algorithm>
#include <vector>

enum class TFilterKind { Box, Radio, Spin, Combo, Real, Label, Date };

class TFilterModel;

struct TFilterControl {
    const char* name;
    TFilterKind kind;
    const char* sheet;        // object name of its tab sheet ("SDomaciC")
    const char* caption;      // UTF-8; empty for a value beside a captioned switch
    const char* const* items; // a combo's items, ended by nullptr; nullptr for the other kinds
    int min, max;             // a spin's range
    const char* initial;      // the value a new editor shows, as text
    // The member that holds it (one of the four, by kind).
    bool TFilterModel::*flag;
    int TFilterModel::*number;
    QString TFilterModel::*text;
    double TFilterModel::*day;
};

#define ZONDAL_FILTER_TYPE_Box bool
#define ZONDAL_FILTER_TYPE_Radio bool
#define ZONDAL_FILTER_TYPE_Spin int
#define ZONDAL_FILTER_TYPE_Combo int
#define ZONDAL_FILTER_TYPE_Real QString
#define ZONDAL_FILTER_TYPE_Label QString
#define ZONDAL_FILTER_TYPE_Date double
#define ZONDAL_FILTER_INIT_Box(d) ((d) != 0)
#define ZONDAL_FILTER_INIT_Radio(d) ((d) != 0)
#define ZONDAL_FILTER_INIT_Spin(d) (d)
#define ZONDAL_FILTER_INIT_Combo(d) (d)
#define ZONDAL_FILTER_INIT_Real(d) QStringLiteral(d)
#define ZONDAL_FILTER_INIT_Label(d) QStringLiteral(d)
#define ZONDAL_FILTER_INIT_Date(d) double(d)

class TFilterModel {
public:
#define ZONDAL_FILTER_MEMBER(n, k, s, c, it, lo, hi, d) ZONDAL_FILTER_TYPE_##k n = ZONDAL_FILTER_INIT_##k(d);
    ZONDAL_FILTER_CONTROLS(ZONDAL_FILTER_MEMBER)
#undef ZONDAL_FILTER_MEMBER

    // The editor's state (the window's fields; other windows set and read them here).
    QString JakyFiltr;               // file name (with ".flt") of the filter loaded; empty when none
    bool MelJsemFiltr = false;       // applied to the offer and its results not stored yet
    bool ZmenaHodnot = false;        // a criterion changed since the filter was loaded
    bool ZnovuTipovat = false;       // the next application runs the offer analysis again
    bool ZmenitSouteze = false;      // ... and rebuilds the offer's choice of competitions
    bool BlbeChci = false;           // the back-test warning was confirmed once
    bool NeptatSeNaSouteze = false;  // a batch or task run is working

    // Every control in table order; one control by name (ignoring case), nullptr when unknown.
    static const std::vector<TFilterControl>& Controls();
    static const TFilterControl* Control(QAnyStringView name);

    // The tab sheet is highlighted. The editor refreshes the highlights (ZvyrazniZalozky) after
    // loading a filter and in most of its handlers, so a switch without a handler may stand
    // ticked on a sheet not yet highlighted; the condition reads the highlight as it stands.
    bool Marked(QAnyStringView sheet) const;
    // Highlights every sheet one of whose switches is on ("Ustaw." never is).
    void ZvyrazniZalozky();
    // The switches that highlight a sheet (empty for a sheet that never is).
    static QStringList SheetSwitches(QAnyStringView sheet);

    static QString Caption(QAnyStringView name);
    static QStringList Items(QAnyStringView name);
    // The selected item's text of a combo; empty when none is selected or the name is no combo.
    QString ItemText(QAnyStringView name) const;

    // Generic access for the editor's binding and the filter file: bool, int, QString or double
    // by kind; an invalid QVariant for an unknown name.
    QVariant Value(QAnyStringView name) const;
    // Sets a control as the widget would take it: a spin's value is limited to its range, a
    // combo index outside its items leaves it without a selection (-1). False for an unknown name.
    bool SetValue(QAnyStringView name, const QVariant& value);

    // Every control back to what a new editor shows; the state flags stay.
    void ResetControls();

private:
    QStringList zvyraznene_;  // sheets highlighted
};
