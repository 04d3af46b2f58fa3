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

// The change handlers of the editor's controls, one class per handler of the original; each
// control runs one of them whenever its value changes, by the user or by code.
enum class TFilterHandler : unsigned char {
    None,
    DomPoslClick,           // highlights, ZnovuTipovat, ZmenaHodnot
    CastDCClick,            // the same
    HosDalPoslChange,       // ZmenaHodnot
    CastDDPorovnaniChange,  // ZmenaHodnot
    FavDCJakChange,         // ZmenaHodnot
    JsouTymyClick,          // highlights, ZmenaHodnot
    CBSkrecClick,           // highlights, ZmenaHodnot
    DDPoslZClick,           // highlights
    CBSouvisleClick,        // ZnovuTipovat, ZmenaHodnot
    SVyslLetosniClick,      // ZmenitSouteze, ZnovuTipovat, ZmenaHodnot
    SoutezVysledkyClick,    // the same and highlights
    TenisDvouhryClick,      // the same without highlights; "Tylko tenis" wins over "Ignoruj tenis"
    FiltrovatTenisClick,    // highlights, ZmenitSouteze, ZnovuTipovat, ZmenaHodnot, PovolTenis
    UTymySezonaChange,      // ZmenaHodnot; the minimum-matches line follows the period
    FavDCClick,             // highlights; ZnovuTipovat when the sheet's highlight changed; ZmenaHodnot
    FavOutZapasuKolikClick, // ZmenaHodnot, ZnovuTipovat
    HladinaClick,           // highlights, ZmenaHodnot; the offer's odds analysis on
    VzajemneLetChange,      // the offer gathers the head-to-head data again
    CBUkazProtiClick,       // the offer's opponents columns; ZnovuTipovat
    MezProtiChange,         // the offer's opponents data changed; ZnovuTipovat
    Count
};

// What a handler did beyond the model's flags: the window and the offer act on these.
struct TFilterReaction {
    bool PovolTenis = false;          // the tennis controls follow FiltrovatTenis
    bool UkazZapasuTymu = false;      // the minimum-matches line of "Zespoły" follows UTymySezona
    bool AnalyzovatKurzy = false;     // the offer's CBAnalyzovat is to be ticked
    bool VzajemneZnovu = false;       // the offer's flag Vzajemne is to be cleared
    bool UkazProti = false;           // the offer's UkazProti and ZobrazMrizku
    bool ZmenaProti = false;          // the offer's flag ZmenaProti is to be set
    bool TenisVynechatVypnuto = false;  // TenisVynechat was unticked by the handler
};

// How a value of a filter file is written.
enum class TFilterCodec { B, I, X, G10, K100, S, D };

class TFilterModel;
struct TFilterControl;

// One key of a filter file: its section and key, encoding, the default for a missing key (or
// none: the control keeps its state) and the control it sets. A control may have two keys
// (ZaKolikDnu and NapricSoutezemi are written to Celkem and Jak).
struct TFilterKey {
    QString section;
    QString key;
    TFilterCodec codec;
    QString def;        // the default as the file would hold it ("25" for 2.5 of a G10 key)
    bool current;       // a missing key keeps the control's state
    const TFilterControl* control;
};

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
    // The change handler that the control runs (filled from the handler table).
    TFilterHandler handler = TFilterHandler::None;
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

    // The keys of a filter file in reading order; the keys of one control (nullptr when none).
    static const std::vector<TFilterKey>& FileKeys();
    static const TFilterKey* FileKey(QAnyStringView control);
    // The radio buttons of the group of a radio button (its sheet's radio buttons).
    static QStringList RadioGroup(QAnyStringView name);
    // Chooses a radio button (clearing its group) or clears only it; true when any state changed.
    bool SetRadio(QAnyStringView name, bool on);

    // Runs a change handler of the editor: sets the flags, refreshes the highlights as the
    // handler does and tells what else it asks for. `sender` is the control that changed.
    TFilterReaction Obsluz(TFilterHandler handler, QAnyStringView sender);

    // Captions of the controls and of the editor's labels (LJeMezi, TXTPoslZapas, ...).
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

// The summary of the filter's active criteria: short lines parted by a carriage return alone,
// built from the captions, chosen items and values of the controls and the sheets' highlights.
QString ZobrazSummary(const TFilterModel& filtr);
