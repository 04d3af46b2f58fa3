/*
 * Turns a help topic number into an HTML page and shows it in an embedded browser with back and
 * forward steps. UkazTema finds the page file through index.dat and hands it to ukazStranku, which
 * records the page and starts the navigation. The browser then reports its new address to
 * browserUrlChanged, which feeds the same history, so links followed inside a page are recorded
 * too. Steps back and forward set a one-shot flag that the next recording consumes.
 */
#include "ui/shell/Napoveda.h"

#include "store/WebText.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/web/WebView.h"
#include "store/Session.h"
#include "ui/common/WebText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QUrl>
#include <QVBoxLayout>

TNapoveda* Napoveda = nullptr;

namespace {
const QString NenalezenoText = QStringLiteral("Téma nápovědy nebylo nalezeno !");
}

// Returns the page of the first line whose number matches, so a later duplicate is not reached.
// For cislo 12, a line holding 12, a TAB and "abc" yields "abc".
QString NajdiStrankuNapovedy(const QString& indexPath, int cislo)
{
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = ztext::decodeAnsiOrUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            continue;
        int number = 0;
        // A line whose number is no integer is skipped, not an error.
        if (!ztext::tryStrToInt(line.left(tab).toString(), number) || number != cislo)
            continue;
        QString page = line.mid(tab + 1).trimmed().toString();
        if (page == u"../pruvodci")
            page = QStringLiteral("pruvodci");
        return page;
    }
    return {};
}

QString SouborNapovedy(const QString& helpFolder, int cislo)
{
    const QString index = ztext::findFileCaseInsensitive(helpFolder, QStringLiteral("index.dat"));
    if (index.isEmpty())
        return {};
    QString page = NajdiStrankuNapovedy(index, cislo);
    if (page.isEmpty())
        return {};
    // Backslashes from the index become slashes and the extension is added here: "a\b" is looked
    // up as "a/b.htm".
    page.replace(u'\\', u'/');
    const QString path = ztext::findFileCaseInsensitive(helpFolder, page + QStringLiteral(".htm"));
    if (path.isEmpty())
        return {};
    // The index is a file of the installation, but a page must still stay inside the folder.
    const QString root = QDir(helpFolder).canonicalPath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The slash after root is needed: without it a page in a sibling folder "Help2" would pass as
    // being inside "Help". Canonical paths have ".." and symbolic links resolved, and root is
    // empty when the folder does not exist.
    if (root.isEmpty() || !canonical.startsWith(root + u'/'))
        return {};
    return path;
}

void THistorieNapovedy::Zapis(const QString& page)
{
    if (Nezapisuj) {
        Nezapisuj = false;
        return;
    }
    // Showing the page at the current position again changes nothing, so the pages ahead of it
    // stay reachable.
    if (UkBuf >= 1 && UkBuf <= TXTBuffer.size() && TXTBuffer[UkBuf - 1] == page)
        return;
    // With pages A, B, C and UkBuf 2, recording D drops C and appends D, leaving A, B, D with
    // UkBuf and VelBuf both 3.
    while (TXTBuffer.size() > UkBuf)
        TXTBuffer.removeLast();
    TXTBuffer.append(page);
    UkBuf = VelBuf = int(TXTBuffer.size());
}

QString THistorieNapovedy::KrokZpet()
{
    if (!MuzeZpet())
        return {};
    --UkBuf;
    Nezapisuj = true;
    return TXTBuffer.value(UkBuf - 1);
}

QString THistorieNapovedy::KrokDale()
{
    if (!MuzeDale())
        return {};
    ++UkBuf;
    Nezapisuj = true;
    return TXTBuffer.value(UkBuf - 1);
}

TNapoveda::TNapoveda(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Napoveda"));
    setCaption(QStringLiteral("Zondal - Pomoc"));
    resize(760, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    auto action = [this](const char* name, const QString& text, void (TNapoveda::*handler)()) {
        QAction* a = MainMenu1->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Zamknout = action("Zamknout", QStringLiteral("&Zamknąć"), &TNapoveda::ZamknoutClick);
    Zpet = action("Zpet", QStringLiteral("W&stecz"), &TNapoveda::ZpetClick);
    Dale = action("Dale", QStringLiteral("&Dalej"), &TNapoveda::DaleClick);
    Obsah = action("Obsah", QStringLiteral("&Zawartość"), &TNapoveda::ObsahClick);

    WebBrowser1 = new zweb::WebView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1);
    connect(WebBrowser1, &zweb::WebView::urlChanged, this, &TNapoveda::browserUrlChanged);

    povolTlacitka();
    Napoveda = this;
    FormCreate();
}

TNapoveda::~TNapoveda()
{
    if (Napoveda == this)
        Napoveda = nullptr;
}

// When the compiled help is not found or cannot be opened, topic 1 is looked up in index.dat like
// the others. A topic without a page gives a message and leaves the history as it was.
void TNapoveda::UkazTema(int Cislo)
{
    if (Cislo == 1) {
        // The contents are the compiled help when it is installed; the desktop opens it.
        const QString chm = ztext::findFileCaseInsensitive(Ses().Folders.Data, QStringLiteral("zondal.chm"));
        if (!chm.isEmpty() && OpenLocalFile(chm))
            return;
    }
    const QString path = SouborNapovedy(Ses().Folders.Help, Cislo);
    if (path.isEmpty()) {
        MessageDlg(NenalezenoText, mtError, {mbOK});
    } else {
        if (!isVisible())
            Show();
        raise();
        ukazStranku(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString());
    }
    povolTlacitka();
}

void TNapoveda::ukazStranku(const QString& page)
{
    // A topic asked for is always recorded, whatever a step back left behind.
    Nezapisuj = false;
    // Recorded before navigating, so that the address reported by the browser finds the page
    // already at the current position and adds no second entry.
    Zapis(page);
    WebBrowser1->navigate(QUrl(page));
}

void TNapoveda::browserUrlChanged(const QUrl& url)
{
    // Links followed inside a page join the history; the pages we asked for are there already.
    if (url.isEmpty() || url.scheme() == u"data")
        return;
    Zapis(url.toString());
    povolTlacitka();
}

// Has to follow each change of the history position, since the two menu entries do not watch it
// themselves.
void TNapoveda::povolTlacitka()
{
    Zpet->setEnabled(MuzeZpet());
    Dale->setEnabled(MuzeDale());
}

void TNapoveda::ZamknoutClick() { Close(); }

void TNapoveda::ZpetClick()
{
    const QString page = KrokZpet();
    if (!page.isEmpty())
        WebBrowser1->navigate(QUrl(page));
    povolTlacitka();
}

void TNapoveda::DaleClick()
{
    const QString page = KrokDale();
    if (!page.isEmpty())
        WebBrowser1->navigate(QUrl(page));
    povolTlacitka();
}

void TNapoveda::ObsahClick() { UkazTema(1); }

void InstallHelpHook()
{
    // The hook reads Napoveda at each call, so it may be installed before the window exists and
    // does nothing while there is none. Topics of 0 and below become 1.
    zui::setHelpHook([](int topic) {
        if (Napoveda)
            Napoveda->UkazTema(topic > 0 ? topic : 1);
    });
    setDialogHelpHandler([](int topic) { zui::requestHelp(topic); });
}
