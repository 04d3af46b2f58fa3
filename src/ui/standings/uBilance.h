#pragma once
// The pre-match balance window: the records of the two teams of a coming match in two grids.
// The tipping window creates and fills it; this unit gives it its own behaviour: the cascade
// of new windows, "1" (only one balance window) and "-" (close them all).
#include "platform/ui/TForm.h"

class QLabel;
class QToolButton;
class StringGrid;

class TFBilance : public TForm {
    Q_OBJECT
public:
    explicit TFBilance(QWidget* parent = nullptr);
    ~TFBilance() override;

    void FormShow() override;
    void SpeedButton1Click();   // closes every visible balance window
    void BOknoClick();          // closes the others; this one receives the next balance
    void MinZDblClick();        // the odds of the match in MinZ's Tag

    QLabel* LD = nullptr;
    QLabel* LH = nullptr;
    QLabel* MinZ = nullptr;
    int MinZTag = 0;            // the match whose odds MinZ opens
    StringGrid* BD = nullptr;
    StringGrid* BH = nullptr;
    QToolButton* BOkno = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    // Where the next shown window goes (top, left); both start at 0.
    static int CascadeTop, CascadeLeft;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The balance window the filler writes into.
extern TFBilance* FBilance;
