/*
 * Shows tips one at a time as a small web page. Creating the window writes the built-in tips to a
 * text file in the data folder; to show one, its number is chosen, its lines are read back from
 * that file, wrapped into a page and opened in the web view. Tips are numbered from 1. Ukazano
 * keeps for each number the turn at which the tip was shown, 0 meaning not yet, and Naposledy the
 * latest turn; going forward and going back are both worked out from these two.
 */
#include "ui/shell/Hints.h"

#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "platform/ui/PushButtons.h"
#include "platform/ui/Dialogs.h"
#include "platform/web/WebView.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// One tip per entry: a heading and a paragraph or two.
const char* const Tipy[] = {
    "<h2>Strom soutěží</h2>\n<p>V levé části hlavního okna je strom sportů, lig a sezón. Dvojklikem na sezónu ji otevřete; pravým tlačítkem myši nabídnete příkazy pro vybranou sezónu.</p>",
    "<h2>Nápověda k oknu</h2>\n<p>Klávesa <b>F1</b> otevře nápovědu právě k tomu oknu, ve kterém pracujete. Tlačítka Wstecz a Dalej v okně nápovědy vás vrátí na stránky, které jste už četli.</p>",
    "<h2>Seznam oken</h2>\n<p>Otevřená okna najdete v liště u horního okraje obrazovky nebo v plovoucím seznamu. Kliknutím na název okno přenesete dopředu. Pravým tlačítkem myši přepnete mezi lištou a seznamem.</p>",
    "<h2>Lišta se může schovat</h2>\n<p>Volba <i>Schować</i> v místní nabídce lišty oken ji stáhne do tenkého proužku. Jakmile na proužek najedete myší, lišta se znovu rozbalí.</p>",
    "<h2>Notatnik</h2>\n<p>Do notatniku si můžete ke každému dni zapsat poznámku. Nepřečtené poznámky z dnešního a dřívějších dnů vám program připomene při spuštění.</p>",
    "<h2>Poznámka, která už nemá otravovat</h2>\n<p>V okně připomínky zaškrtněte <i>Nie pokazuj więcej tej notatki</i> a poznámka se už při spuštění neukáže. Zůstane ale uložena v notatniku.</p>",
    "<h2>Zadání výsledků kola</h2>\n<p>Výsledky celého kola zadáte nejrychleji hromadným zadáním kola. Program při uložení kontroluje, zda tým nehraje ve stejném kole nebo dni dvakrát.</p>",
    "<h2>Tabulka sezóny</h2>\n<p>Tabulka se počítá podle bodového systému a pořadí kritérií nastaveného v parametrech sezóny. Změníte-li výsledek zápasu, tabulka se přepočítá při příštím zobrazení.</p>",
    "<h2>Domácí a venkovní tabulka</h2>\n<p>V okně tabulky lze přepnout na tabulku jen domácích nebo jen venkovních zápasů, případně na tabulku k zadanému kolu či datu.</p>",
    "<h2>Vzájemné zápasy</h2>\n<p>Při výběru dvou týmů ukáže stavový řádek hlavního okna poslední vzájemný zápas i s výsledkem poločasu.</p>",
    "<h2>Tipování kola</h2>\n<p>Okno tipování porovná bilance obou týmů celkem, doma, venku a podle měsíců a nabídne tip programu ke každému zápasu kola.</p>",
    "<h2>Úspěšnost tipů</h2>\n<p>Statistika úspěšnosti ukáže, jak často se tipy programu i vaše vlastní tipy trefily, rozdělené podle soutěží a druhů tipu.</p>",
    "<h2>Kurzy kanceláří</h2>\n<p>V okně kurzů zápasu vidíte kurzy všech sázkových kanceláří vedle sebe i s historií jejich změn.</p>",
    "<h2>Value bet</h2>\n<p>Hledání value bet porovná kurzy kanceláří s pravděpodobností spočtenou z výsledků a vypíše zápasy, kde je kurz vyšší, než by odpovídalo.</p>",
    "<h2>Sure bet</h2>\n<p>Hledání sure bet najde zápasy, na kterých lze vsadit u různých kanceláří všechny výsledky tak, že sázka skončí v zisku.</p>",
    "<h2>Analýza nabídky</h2>\n<p>Okno nabídky zápasů spočítá pro každý nabízený zápas zvoleného období asi dvě stě statistik. Výsledky můžete řadit dvaceti způsoby.</p>",
    "<h2>Filtry zápasů</h2>\n<p>Filtr vybere z analyzované nabídky zápasy podle vašich podmínek. Filtry se ukládají do souborů a lze je sdružovat do skupin a spouštět najednou.</p>",
    "<h2>Uložené analýzy</h2>\n<p>Výsledky analýzy nabídky si můžete uložit a později je porovnat se skutečnými výsledky zápasů.</p>",
    "<h2>Série výsledků</h2>\n<p>Okno sérií ukáže, kolik zápasů v řadě tým vyhrál, neprohrál nebo dal víc gólů než zvolená hranice, a série si můžete uložit do souboru.</p>",
    "<h2>Tikety</h2>\n<p>Do seznamu tiketů přidáte zápas přetažením z nabídky nebo tlačítkem u zápasu. Program tiket po odehrání zápasů sám vyhodnotí.</p>",
    "<h2>Dnešní souhrn</h2>\n<p>Okno <i>Dzisiaj</i> u seznamu tiketů ukazuje, kolik tiketů a tipů dne vyšlo, kolik ještě zbývá, vklad, výhru a zisk.</p>",
    "<h2>Systémové sázky</h2>\n<p>Kombinátor rozepíše vybrané zápasy do systému a spočte počet kombinací i potřebný vklad. Rozpisy systémů lze ukládat a vyměňovat v souborech .roz.</p>",
    "<h2>Graf zisku</h2>\n<p>Graf série tiketů ukáže vývoj vkladů, výher a zisku v čase.</p>",
    "<h2>Aktualizace dat</h2>\n<p>Program umí stáhnout nové výsledky, kurzy a nabídku zápasů. Interval kontroly aktualizací nastavíte v nastavení programu.</p>",
    "<h2>Balíky soutěží</h2>\n<p>Soutěže lze přenášet v balících. Při rozbalení program nové týmy a soutěže sám ztotožní s existujícími, nebo se vás zeptá.</p>",
    "<h2>Tisk a export</h2>\n<p>Téměř každé okno umí svůj obsah vytisknout nebo uložit jako HTML či text. Vzhled tisku upravíte ve formátech tisku.</p>",
    "<h2>Záloha dat</h2>\n<p>Zálohu databáze vytvoříte z nabídky údržby. Zálohy se ukládají do složky Zaloha pojmenované datem a časem, odkud je lze obnovit.</p>",
    "<h2>Kontrola dat</h2>\n<p>Kontrola dat projde vazby mezi tabulkami, vypíše chyby a na přání je opraví.</p>",
    "<h2>Mazání starých dat</h2>\n<p>Staré výsledky, kurzy a tipy můžete smazat po obdobích; databáze se tím zmenší a program zrychlí.</p>",
    "<h2>Tenis</h2>\n<p>U tenisu program vede hráče, turnaje, výsledky po setech, čtyřhry a žebříčky k libovolnému datu.</p>",
    "<h2>Pavouk turnaje</h2>\n<p>Vyřazovací část soutěže se zobrazí jako pavouk s nasazením hráčů nebo týmů.</p>",
    "<h2>Hráči a sestavy</h2>\n<p>K zápasu lze zapsat střelce, sestavy, karty i rozhodčí. Z nich program sestaví tabulky střelců, brankářů a hodnocení hráčů.</p>",
    "<h2>Barvy a písma</h2>\n<p>Barvy výsledků, tabulek a písma oken nastavíte v nastavení programu na stránce barev.</p>",
    "<h2>Výsledky k datu</h2>\n<p>Program umí pracovat s daty k zvolenému dni, jako by pozdější výsledky ještě nebyly známé. Titulek okna pak ukazuje zvolené datum.</p>",
    "<h2>Snímek obrazovky</h2>\n<p>Klávesy <b>Alt+S</b> uloží snímek obrazovky do složky Obrazovky v datové složce programu.</p>",
    "<h2>Tyto tipy</h2>\n<p>Tipy se ukazují při spuštění programu. Nechcete-li je vidět, zrušte zaškrtnutí <i>Pokaz. przy włączeniu progr.</i> dole v tomto okně.</p>",
};

// The charset named here must match the encoding zapisAnsi writes, or accented letters come out
// wrong. The text itself has to stay plain ASCII, because ZapisStrankuHintu reads it as Latin-1.
const char* const HlavickaStranky =
    "<html><HEAD> <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">"
    "<style type=\"text/css\">body { font-family: Arial, sans-serif; font-size:83%; line-height:1.2; "
    "background-color:#ab7; margin:5px; padding:0; }a { color:#EE333E; } a:hover { color:black; }"
    "</style></head><body>";

// Only a file that cannot be opened sets ok to false; an empty file gives true and an empty list.
QStringList nactiRadky(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    // Splitting at the line feed and cutting the carriage return afterwards accepts both kinds of
    // line ending, which the tips file mixes.
    QStringList lines = ztext::decodeAnsiOrUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // A final line break leaves an empty piece after it: "a", "b", each with its line end, split
    // into three. Just that one piece is dropped, so blank lines before it survive.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool zapisAnsi(const QString& path, const QString& text)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves the former file
    // whole. Write errors also make commit return false, which is why the result of write is not
    // looked at.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ztext::toCp1250(text));
    return file.commit();
}
}  // namespace

QString VestaveneHinty()
{
    QStringList lines{QStringLiteral("<hints>")};
    bool first = true;
    for (const char* tip : Tipy) {
        // The separator stands between tips, not before the first: n tips give n - 1 of them, and
        // SpocitejHinty counts on that.
        if (!first)
            lines.append(QStringLiteral("<next>"));
        first = false;
        // A tip holds its own line feed between heading and paragraph, so it comes back from the
        // file as two lines.
        lines.append(QString::fromUtf8(tip));
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool ZapisHinty(const QString& path)
{
    return zapisAnsi(path, VestaveneHinty());
}

int SpocitejHinty(const QString& path)
{
    bool ok = false;
    const QStringList lines = nactiRadky(path, &ok);
    // A file that is missing, empty or without the heading line has no tips, and Ukaz then fails.
    if (!ok || lines.isEmpty() || lines.first() != u"<hints>")
        return 0;
    // Three tips have two separators, 1 + 2 = 3. Only lines that are exactly the separator count,
    // so it must stand alone on its line.
    return 1 + int(lines.count(QStringLiteral("<next>")));
}

QStringList RadkyHintu(const QString& path, int jaky)
{
    bool ok = false;
    const QStringList lines = nactiRadky(path, &ok);
    QStringList tip;
    int cislo = 1;
    // Starts at 1 to pass over the heading line. For tip 2 the first separator raises cislo to 2
    // and collecting begins; the second raises it to 3 and ends the loop. A number beyond the last
    // tip, or an unreadable file, gives an empty list.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i] == u"<next>") {
            if (++cislo > jaky)
                break;
            continue;
        }
        if (cislo == jaky)
            tip.append(lines[i]);
    }
    return tip;
}

bool ZapisStrankuHintu(const QString& path, const QStringList& radky)
{
    QStringList page{QString::fromLatin1(HlavickaStranky)};
    page += radky;
    page.append(QStringLiteral("</body></html>"));
    return zapisAnsi(path, page.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TFHints::TFHints(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FHints"));
    setCaption(QStringLiteral("Podpowiedzi"));
    resize(460, 300);
    // The upper bound of bounded is exclusive, so n + 1 yields 1 to n, the numbering of the tips.
    Nahoda = [](int n) { return int(QRandomGenerator::global()->bounded(1, n + 1)); };

    auto* layout = new QVBoxLayout(this);
    WebBrowser1 = new zweb::WebView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1, 1);
    CBUkazovat = new QCheckBox(QStringLiteral("Pokaz. przy włączeniu progr."), this);
    CBUkazovat->setObjectName(QStringLiteral("CBUkazovat"));
    // The clicked signal comes from the user only; setChecked in FormShow does not raise it, so
    // showing the setting does not write it back.
    connect(CBUkazovat, &QCheckBox::clicked, this, &TFHints::CBUkazovatClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CBUkazovat);
    buttons->addStretch(1);
    auto button = [this, buttons](const char* name, const QString& text, void (TFHints::*handler)()) {
        return zui::AddPushButton(this, buttons, name, text, handler);
    };
    BZpet = button("BZpet", QStringLiteral("Ostatnia"), &TFHints::BZpetClick);
    BDalsi = button("BDalsi", QStringLiteral("--- >"), &TFHints::BDalsiClick);
    BZavrit = button("BZavrit", QStringLiteral("Zamknij"), &TFHints::BZavritClick);
    layout->addLayout(buttons);

    // Rewrites the file each time the window is created, so changes made to it by hand do not
    // last. A failure is kept in pripraven_, since a constructor cannot return one; the factory
    // reads it.
    pripraven_ = ZapisHinty(SouborHintu());
    if (!pripraven_)
        MessageDlg(QStringLiteral("Soubor s tipy %1 nelze zapsat.").arg(SouborHintu()), mtError, {mbOK});
    FormCreate();
}

QString TFHints::SouborHintu() const { return ztext::joinPath(Ses().Folders.Data, QStringLiteral("hints.txt")); }
QString TFHints::StrankaHintu() const { return ztext::joinPath(Ses().Folders.Data, QStringLiteral("hint.htm")); }

void TFHints::FormShow()
{
    CBUkazovat->setChecked(Ses().Settings.ExecHint);
}

void TFHints::FormClose(TCloseAction& action)
{
    action = caFree;
}

void TFHints::Spocitej()
{
    // The history is cleared along with the count, because its numbers mean positions in the file
    // just counted.
    KolikHintu = SpocitejHinty(SouborHintu());
    Ukazano.fill(0);
    Naposledy = 0;
}

bool TFHints::Ukaz(int Jaky)
{
    // Counted on first use and then kept; a count of 0 is tried again at the next call.
    if (KolikHintu == 0)
        Spocitej();
    if (KolikHintu == 0)
        return false;
    // Below 1 asks for a random tip, any other value for that very tip.
    if (Jaky < 1) {
        Jaky = Nahoda(KolikHintu);
        // Two more draws at most to avoid the tip shown last.
        if (Jaky == Posledni)
            Jaky = Nahoda(KolikHintu);
        // If this draw hits the last tip too, it is accepted: with a single tip, drawing until
        // another came up would never end.
        if (Jaky == Posledni)
            Jaky = Nahoda(KolikHintu);
    }
    // The number is used as an index into Ukazano, so it is limited here, and the search below
    // keeps to the same 255.
    if (Jaky > 255 || Jaky < 1)
        return false;
    const int pocet = std::min(KolikHintu, 255);
    // A tip already shown gives way to the next unseen one, searching to the end and then from the
    // start. With five tips, 2, 4 and 5 shown and 4 chosen, 5 is taken, so the search wraps and
    // finds 1. When all have been shown, dalsi stays 0 and the chosen tip is repeated.
    if (Ukazano[Jaky] >= 1) {
        int dalsi = 0;
        for (int i = Jaky + 1; i <= pocet && !dalsi; ++i) {
            if (Ukazano[i] == 0)
                dalsi = i;
        }
        for (int i = 1; i < Jaky && !dalsi; ++i) {
            if (Ukazano[i] == 0)
                dalsi = i;
        }
        if (dalsi)
            Jaky = dalsi;
    }
    // A repeated tip loses its earlier turn, which leaves a gap in the history; BZpetClick falls
    // back to a random tip on reaching one.
    Ukazano[Jaky] = ++Naposledy;
    Posledni = Jaky;

    if (!ZapisStrankuHintu(StrankaHintu(), RadkyHintu(SouborHintu(), Jaky))) {
        MessageDlg(QStringLiteral("Stránku s tipem %1 nelze zapsat.").arg(StrankaHintu()), mtError, {mbOK});
        return false;
    }
    // Shown only once the page is written, so a failure on the first tip leaves the window hidden,
    // and UkazHint relies on that to delete it.
    if (!isVisible())
        Show();
    // A file URL needs the absolute path, as the data folder may be given as a relative one. The
    // address is the same for each tip; only the content of the page changes.
    WebBrowser1->navigate(QUrl::fromLocalFile(QFileInfo(StrankaHintu()).absoluteFilePath()));
    return true;
}

void TFHints::BZpetClick()
{
    int predchozi = 0;
    // At least two turns are required: with Naposledy at 1 the search would be for 0, which marks
    // the unseen tips, and one of them would pass for the previous tip.
    for (int i = 1; i < int(Ukazano.size()) && Naposledy >= 2; ++i) {
        if (Ukazano[i] == Naposledy - 1) {
            predchozi = i;
            break;
        }
    }
    if (!predchozi) {
        Ukaz(0);
        return;
    }
    // Cleared so that Ukaz takes the tip as unseen and does not move on to another. Two are taken
    // off because Ukaz adds one: after tips 7 and 3 at turns 1 and 2, going back sets Naposledy to
    // 0 and tip 7 gets turn 1 again.
    Ukazano[predchozi] = 0;
    Naposledy -= 2;
    Ukaz(predchozi);
}

void TFHints::BDalsiClick() { Ukaz(0); }

void TFHints::BZavritClick() { Close(); }

void TFHints::CBUkazovatClick(bool checked) { Ses().Settings.ExecHint = checked; }

void RegisterHintsForm()
{
    // The return type is spelled out because the branches return a null pointer and a TFHints
    // pointer, from which the lambda could not deduce one type.
    RegisterFormFactory(FHintsFormNumber, []() -> QWidget* {
        auto* okno = new TFHints;
        // Without its tips file the window is of no use; the null result tells the caller that
        // there is none.
        if (!okno->Pripraven()) {
            delete okno;
            return nullptr;
        }
        return okno;
    });
}

void UkazHint()
{
    // Null when the factory gave no window. The ExecHint setting is not consulted here, so whoever
    // calls at program start has to check it first.
    auto* okno = EnsureFormAs<TFHints>(FHintsFormNumber);
    // A tip whose page could not be written leaves no window behind.
    if (okno && !okno->Ukaz(0) && !okno->isVisible())
        delete okno;
}
