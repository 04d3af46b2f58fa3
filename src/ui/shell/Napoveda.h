#pragma once
// The help window: every window shows help through TNapoveda::UkazTema(topic number). Topic 1
// is the contents (the compiled help when installed); the other topics are HTML pages of the
// help folder, found through its index.
#include "platform/ui/TForm.h"

#include <QStringList>

class QAction;
class QMenuBar;
namespace zweb { class WebView; }

// The page of a topic in the help index `index.dat` (lines "number TAB page"; lines without a
// TAB or with no integer before it are skipped; "../pruvodci" reads as "pruvodci"). Empty when
// the topic or the index is missing.
QString NajdiStrankuNapovedy(const QString& indexPath, int cislo);
// The page file of a topic below `helpFolder` (its `index.dat` names it), or empty when there is
// none; a page that would lead out of the help folder counts as none.
QString SouborNapovedy(const QString& helpFolder, int cislo);

// The page history of the help window: `UkBuf` is the 1-based position of the page shown,
// `VelBuf` the number of pages, `Nezapisuj` keeps the next page out of the history (while
// stepping back or forward).
struct THistorieNapovedy {
    int UkBuf = 0;
    int VelBuf = 0;
    bool Nezapisuj = false;
    QStringList TXTBuffer;

    // A page was shown: unless `Nezapisuj`, the pages after the position are dropped and
    // the page becomes the last one. Clears `Nezapisuj`.
    void Zapis(const QString& page);
    bool MuzeZpet() const { return UkBuf > 1; }
    bool MuzeDale() const { return UkBuf > 0 && UkBuf < VelBuf; }
    // Steps the position and returns the page there (empty when it cannot step); sets
    // `Nezapisuj` so that showing it is not recorded.
    QString KrokZpet();
    QString KrokDale();
};

class TNapoveda : public TForm, public THistorieNapovedy {
    Q_OBJECT
public:
    explicit TNapoveda(QWidget* parent = nullptr);
    ~TNapoveda() override;

    void UkazTema(int Cislo);

    QMenuBar* MainMenu1 = nullptr;
    QAction* Zamknout = nullptr;    // "&Zamknąć"
    QAction* Zpet = nullptr;        // "W&stecz"
    QAction* Dale = nullptr;        // "&Dalej"
    QAction* Obsah = nullptr;       // "&Zawartość"
    zweb::WebView* WebBrowser1 = nullptr;

    void ZamknoutClick();
    void ZpetClick();
    void DaleClick();
    void ObsahClick();

private:
    void povolTlacitka();
    void ukazStranku(const QString& page);
    void browserUrlChanged(const QUrl& url);
};

extern TNapoveda* Napoveda;

// The application's help hook: F1 and the Help buttons of message boxes show their topic in
// `Napoveda` (topic 1 when they name none).
void InstallHelpHook();
