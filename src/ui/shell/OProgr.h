#pragma once
// The about box: the program's name, version and the maker's links. It is the start-up splash
// (shown without its OK button) and the dialog of the about command.
#include "platform/ui/TForm.h"

class QFrame;
class QLabel;
class QPushButton;
class TUrlLabel;
class TVersionView;

// The maker's pages the about box links to.
inline constexpr const char* AboutInfoUrl = "http://www.zondal.cz/";
inline constexpr const char* AboutUpdateInfoUrl = "http://www.zondal.cz/aktualizace.php";
inline constexpr const char* AboutNewsUrl = "http://www.zondal.cz/novinky.php";
inline constexpr const char* AboutEmail = "mailto:info@zondal.cz";

class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    void FormShow() override;

    // The splash of the start: shown on top without taking the focus, no OK button.
    void UkazUvodni();
    // The about command: the OK button shown, run modally.
    int UkazOProgramu();

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    TVersionView* VVerze = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    TUrlLabel* UrlInfo = nullptr;
    TUrlLabel* UrlAktualizace = nullptr;
    TUrlLabel* UrlNovinky = nullptr;
    TUrlLabel* UrlEmail = nullptr;
    QPushButton* BOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TAboutBox* AboutBox;
