#pragma once
// The overview of seasons: per season its winner and runner-up or its top and bottom places,
// the top scorer and the best players of each players table; either one competition over
// its past seasons or every competition of the league in one year.
#include "domain/standings/OSez.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;
class StringGrid;

inline constexpr int OSezoneFormNumber = 110;

class TOSezone : public TForm {
    Q_OBJECT
public:
    explicit TOSezone(QWidget* parent = nullptr);
    ~TOSezone() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // Builds the list into Radky and the grid.
    void SestavPrehled();
    // The lines as built; the first character of each is its style ("~", "@", "!", "#").
    QStringList Radky;

    int MinSout = -1;
    bool JeTenis = false;

    // ---- controls ----
    QCheckBox* JSezona = nullptr;
    QWidget* PSez = nullptr;
    QSpinBox* OdSez = nullptr;
    QLabel* DoSez = nullptr;
    QToolButton *Pred = nullptr, *Za = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn1 = nullptr;
    StringGrid* Seznam = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void vytvorOvladani();
    void zobraz();
    int soutez() const;
};

void RegisterOSezoneForm();
