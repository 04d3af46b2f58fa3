#pragma once
// The date-interval box: a group box that lets the user restrict a list to a range of days
// ("Neomezit" / "Omezit") with two date pickers. The owner sets the dates that exist
// (Minimum, Maximum), reads the chosen range through OdKdy and DoKdy (the whole range while
// no restriction is chosen) and is told about changes through OnChange.
#include <QGroupBox>
#include <functional>

class QDateEdit;
class QRadioButton;

class TInterval : public QGroupBox {
    Q_OBJECT
public:
    explicit TInterval(QWidget* parent = nullptr);

    std::function<void(TInterval*)> OnChange;

    // Day numbers. Reading gives the whole day; unrestricted, the limits.
    double DoKdy() const;
    void setDoKdy(double d);
    double OdKdy() const;
    void setOdKdy(double d);
    double Minimum() const { return FMinimum; }
    void setMinimum(double d);   // ignored unless above 0
    double Maximum() const { return FMaximum; }
    void setMaximum(double d);
    bool Omez() const;
    void setOmez(bool value);

    // Disables both pickers (owners that show no restriction).
    void Skryj();
    // Raises OnChange.
    virtual void Change();

    void NeomezitClick();
    void OmezitClick();
    void OdDataExit();
    void DoDataExit();

    QDateEdit* OdData = nullptr;
    QDateEdit* DoData = nullptr;
    QRadioButton* Omezit = nullptr;     // object name "OmezitDatumem"
    QRadioButton* Neomezit = nullptr;

protected:
    double FOdKdy = 0;
    double FDoKdy = 0;
    double FMaximum = 0;
    double FMinimum = 0;

private:
    void setPickersEnabled(bool on);
};
