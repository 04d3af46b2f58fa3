#pragma once
// The twenty criterion pages of the match filter editor, built from the filter model's control
// table and bound to one model both ways. A change of a control, by the user or by code, writes
// the model and runs the control's handler class; refreshing from the model runs none.
#include "domain/filters/FilterModel.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

class TFiltrZapStranky : public QWidget {
    Q_OBJECT
public:
    explicit TFiltrZapStranky(TFilterModel& filtr, QWidget* parent = nullptr);

    TFilterModel& Filtr() { return filtr_; }

    // Every control shows the model's value again (no handler runs); then the tennis controls,
    // the minimum-matches line and the highlights follow the model.
    void Zobraz();
    // The tennis type, sex, surface and prize controls are enabled exactly with FiltrovatTenis.
    void PovolTenis();
    // The model's highlights refreshed and shown on the tab captions.
    void ZvyrazniZalozky();
    bool Zvyraznena(int page) const;
    // TXTTym shows the team list `name` (empty: none) and the model holds it.
    void NastavSeznamTymu(const QString& name);
    // Copies the settings of "Gosp." to "Gośc." through the controls, as the button does.
    void SpeedButton1Click();

    QWidget* Ovladac(const QString& name) const { return widgets_.value(name.toLower()); }

    QTabWidget* PC = nullptr;
    QLabel* TXTTym = nullptr;
    QPushButton* Button1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;

signals:
    // A control changed and its handler ran on the model.
    void obsluha(TFilterHandler handler, const QString& control);
    void analyzovatKurzy();  // the offer's CBAnalyzovat is to be ticked
    void vzajemneZnovu();    // the offer's head-to-head data is to be gathered again
    void ukazProti();        // the offer's opponents columns follow CBUkazProti
    void zmenaProti();       // the offer's opponents data changed
    void TXTTymClick();      // the team-list label was clicked
    void Button1Click();     // "Grupa filtrów"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildPage(const char* sheet);
    QWidget* makeControl(const TFilterControl& c, QWidget* page);
    void zobrazOvladac(const TFilterControl& c);
    void changed(const TFilterControl& c);
    void setWidgetValue(const QString& name, const QVariant& value);
    void ukazZapasuTymu();

    TFilterModel& filtr_;
    QHash<QString, QWidget*> widgets_;  // by lower-case name
    int zobrazuji_ = 0;                 // refreshing from the model: no handler runs
};
