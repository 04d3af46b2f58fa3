#pragma once
// The date-interval box: a group box that lets the user restrict a list to a range of days
// ("Neomezit" / "Omezit") with two date pickers. The owner sets the dates that exist
// (Minimum, Maximum), reads the chosen range through OdKdy and DoKdy (the whole range while
// no restriction is chosen) and is told about changes through OnChange.
#include <QGroupBox>
#include <functional>

class QDateEdit;
class QRadioButton;

// What the date and the round box share: the small font and the choice between no
// restriction ("Neomezit") and a restriction, whose checking runs the box's handler.
class TOmezeniBox : public QGroupBox {
    Q_OBJECT
public:
    bool Omez() const;
    // The box's width: at least `nejmene`, and room for both buttons.
    int SirkaBoxu(int nejmene) const;
    void setOmez(bool value);

    virtual void NeomezitClick() = 0;
    virtual void OmezitClick() = 0;

    QRadioButton* Omezit = nullptr;
    QRadioButton* Neomezit = nullptr;

protected:
    // The two buttons at (20, 15) and below it; `omezitName` names the second.
    TOmezeniBox(QWidget* parent, int neomezitWidth, const QString& omezitName);
};

class TInterval : public TOmezeniBox {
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
    // Disables both pickers (owners that show no restriction).
    void Skryj();
    // Raises OnChange.
    virtual void Change();

    void NeomezitClick() override;
    void OmezitClick() override;
    void OdDataExit();
    void DoDataExit();

    QDateEdit* OdData = nullptr;
    QDateEdit* DoData = nullptr;

protected:
    double FOdKdy = 0;
    double FDoKdy = 0;
    double FMaximum = 0;
    double FMinimum = 0;

private:
    void setPickersEnabled(bool on);
};
