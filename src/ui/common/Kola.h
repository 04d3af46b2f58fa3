#pragma once
// The round-interval box: a group box that lets the user restrict a list to a range of
// rounds ("Neomezit" / "Omezit") with two edits and step buttons. Rounds are kept as texts,
// as the owner enters them; the owner sets the rounds that exist (Minimum, Maximum) and is
// told about changes through OnChange.
#include "ui/common/Interv.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QLabel;
class QLineEdit;
class QToolButton;

// A lower or upper round that is no whole number; the owner shows the message.
class Vyjimka : public std::runtime_error {
public:
    explicit Vyjimka(const QString& zprava);
    QString Zprava() const { return QString::fromUtf8(what()); }
};

class TKola : public TOmezeniBox {
    Q_OBJECT
public:
    explicit TKola(QWidget* parent = nullptr);

    std::function<void(TKola*)> OnChange;

    // Round numbers as texts. Reading gives the limits while no restriction is chosen.
    QString DoKdy() const;
    void setDoKdy(const QString& v);   // raises Vyjimka for no whole number
    QString OdKdy() const;
    void setOdKdy(const QString& v);   // "X" counts as "0"; raises Vyjimka for no whole number
    QString Minimum() const { return FMinimum; }
    void setMinimum(const QString& v);
    QString Maximum() const { return FMaximum; }
    void setMaximum(const QString& v);
    // Disables both edits and the four buttons.
    void Skryj();
    // Raises OnChange.
    virtual void Change();

    void NeomezitClick() override;
    void OmezitClick() override;
    void OdDataExit();
    void DoDataExit();
    void MinClick();    // from-round one lower
    void LMinClick();   // from-round one higher
    void LMaxClick();   // to-round one lower
    void MaxClick();    // to-round one higher

    QLabel* TXTOd = nullptr;
    QLabel* TXTDo = nullptr;
    QLineEdit* OdData = nullptr;
    QLineEdit* DoData = nullptr;
    QToolButton* Min = nullptr;
    QToolButton* Max = nullptr;
    QToolButton* LMin = nullptr;
    QToolButton* LMax = nullptr;

protected:
    QString FOdKdy;
    QString FDoKdy;
    QString FMaximum;
    QString FMinimum;

private:
    void setControlsEnabled(bool on);
    // Moves the from-round (or the to-round) one step toward `limit`.
    void step(bool lower, int delta, const QString& limit);
    // Leaving an edit: the property takes its text; a bad round is shown and the text restored.
    void editExit(bool lower);
};
