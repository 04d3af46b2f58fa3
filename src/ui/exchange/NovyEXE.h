#pragma once
// TFNovyEXE ("Wgranie pliku Zondal.EXE", number 112): the offer of a new program file before it
// is downloaded, with its version, size and the description of its changes.
#include "platform/ui/TForm.h"

class QLabel;
class QPushButton;
class Session;

inline constexpr int NovyEXEFormNumber = 112;

class TFNovyEXE : public TForm {
    Q_OBJECT
public:
    explicit TFNovyEXE(Session& S, QWidget* parent = nullptr);
    QLabel* VI = nullptr;    // version
    QLabel* VelS = nullptr;  // size
    QPushButton* Button1 = nullptr;  // "Pokaż opis ulepszeń"
    QPushButton* BitBtn1 = nullptr;  // "Wgraj plik" (OK)
    QPushButton* BitBtn2 = nullptr;  // "Nie ściągać pliku" (Cancel)
    // Downloads the description of the changes and opens it in the system's text viewer.
    void Button1Click();

private:
    Session& S_;
};

void RegisterNovyEXE();
