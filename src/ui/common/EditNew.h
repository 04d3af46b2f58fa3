#pragma once
// An edit that takes whole or decimal numbers (or text with a few formatting options), keeps
// the parsed value and formats its text when the focus leaves.
#include <QColor>
#include <QLineEdit>
#include <functional>

enum TEditTypes { etString, etInteger, etFloat };
enum TEditAlign { etAlignRight, etAlignLeft, etAlignCenter, etAlignNone, etAlignValue };

class TEditN : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditN(QWidget* parent = nullptr);

    std::function<void(TEditN*)> OnEnter;
    std::function<void(TEditN*)> OnExit;
    std::function<void(TEditN*)> OnChange;

    QColor ColorOnFocus;      // invalid: the window colour
    QColor ColorOnNotFocus;
    TEditTypes EditType = etString;
    QChar EditKeyByTab = QLatin1Char('\t');
    TEditAlign EditAlign = etAlignNone;
    int EditLengthAlign = 0;
    int ValueInteger = 0;
    double ValueFloat = 0;
    int EditPrecision = 0;
    bool FirstCharUpper = false;
    int WidthOnFocus = 0;

    // Other state, readable for callers and tests.
    QChar SDecimal;
    long double ValTemp = 0;
    QString TxtConvert;
    QString TextAtEnter;

    void SetInteger(int VInteger);
    void SetFloat(double VFloat);

    // The handlers of the original control; Qt's events call them.
    // KeyPress may change the key; a key set to 0 is dropped.
    virtual void KeyPress(QChar& Key);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool numeric() const { return EditType == etInteger || EditType == etFloat; }
    bool hasMaxLength() const;
    void setBackground(const QColor& color);
    void setTextQuietly(const QString& text);

    int iWidth = 0;
    bool inChange_ = false;
};
