/*
 * Shows the tips for one match as a tree in a small window: the outcomes with their count, share
 * and odds, and under them the tipsters who chose them. Zobraz rebuilds the tree from the local
 * database, and both the favourites switch and the update button end in it, using the match kept
 * in KodZapasu. The outcome labels double as sort keys, since the comparison reads the count back
 * out of the text. Each tipster line carries an ID that a double click passes to the forum window.
 */
#include "ui/exchange/uWebTipy.h"

#include "domain/exchange/KlientTipu.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

const QString Sekce = QStringLiteral("FWebTipy");

// The six outcomes in their order, with the labels and the numbers the nodes carry.
struct TVysledekWebu {
    const char* tip;
    // The label has to end with the dash, because cisloVysledku looks for the count behind the
    // first "-" of the text. The leading blanks bring the short labels to the width of the long
    // ones.
    const char* popis;
    int cislo;
    const char* sloupec;
};
// The order is shared with pocty and uzelTipu in Zobraz and, moved by one, with the odds, so the
// rows can't be rearranged alone.
constexpr TVysledekWebu Vysledky[6] = {{"1", " 1 - ", 1, "Q1"},    {"10", "10 - ", 10, "Q10"},
                                       {"0", " 0 - ", 100, "Q0"},  {"02", "02 - ", 20, "Q02"},
                                       {"2", " 2 - ", 2, "Q2"},    {"12", "12 - ", 12, "Q12"}};

// Favourites are drawn bold and, unless selected, green.
void oznacOblibeneho(QTreeWidgetItem* it)
{
    QFont f = it->font(0);
    f.setBold(true);
    it->setFont(0, f);
    it->setForeground(0, QColor(0, 128, 0));
}

// The number between the first "-" and the following "..", or nothing.
std::optional<int> cisloVysledku(const QString& text)
{
    // From " 1 - 25 ... 40%" it cuts out " 25 " and returns 25. Without ".." it reads to the end
    // of the text, and anything that isn't a whole number gives nothing.
    const qsizetype pomlcka = text.indexOf(QLatin1Char('-'));
    if (pomlcka < 0)
        return std::nullopt;
    const qsizetype tecky = text.indexOf(QStringLiteral(".."), pomlcka + 1);
    bool ok = false;
    const int n = text.mid(pomlcka + 1, tecky < 0 ? -1 : tecky - pomlcka - 1).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

int WebTipPodil(int count, int sum)
{
    if (sum <= 0)
        return 0;
    // Widened before multiplying, as an int would overflow from about 21 million tips.
    const long long n = (long long)count * 100;
    long long podil = n / sum;
    const long long zbytek = n - podil * sum;
    // An exact half goes to the even number: 1 of 8 is 12.5 and stays 12, 3 of 8 is 37.5 and
    // becomes 38. The shares are rounded one by one, so they need not add up to 100.
    if (2 * zbytek > sum || (2 * zbytek == sum && podil % 2 != 0))
        ++podil;
    return int(podil);
}

QString WebTipVysledek(const QString& tip, int count, int sum, double odds)
{
    // An unknown tip leaves the label empty and the text starts with the count; 25 of 62 on "1"
    // gives " 1 - 25 ... 40%".
    QString popis;
    for (const TVysledekWebu& v : Vysledky)
        if (tip == QLatin1String(v.tip))
            popis = QString::fromLatin1(v.popis);
    QString t = popis + QString::number(count) + QStringLiteral(" ... ") + QString::number(WebTipPodil(count, sum))
        + QLatin1Char('%');
    // Odds of 0.5 or less count as missing and are left out.
    if (odds > 0.5)
        t += QStringLiteral(" ... ") + ztext::formatFloat(QStringLiteral("0.00"), odds);
    return t;
}

QString WebTipTipujici(const QString& nick, int hodn, const QString& koment)
{
    QString t = nick;
    // The rating is shown as its distance from the middle value 3: 5 gives "<+2>", 1 gives "<-2>",
    // and 3 itself nothing. Values below 1 mean no rating, which is how Zobraz passes a null.
    if (hodn >= 1 && hodn != 3)
        t += QStringLiteral(" ... <") + (hodn >= 4 ? QStringLiteral("+") : QString()) + QString::number(hodn - 3)
            + QLatin1Char('>');
    // Up to 50 characters stay whole; from 51 on, the first 50 are kept and dots added. Zobraz
    // puts the full comment in the tooltip.
    if (!koment.isEmpty())
        t += QStringLiteral("  \"") + (koment.size() >= 51 ? koment.left(50) + QStringLiteral("...") : koment)
            + QLatin1Char('"');
    return t;
}

int WebTipPorovnej(const QString& a, const QString& b)
{
    const auto na = cisloVysledku(a), nb = cisloVysledku(b);
    if (!na || !nb)
        return 0;
    // The higher count sorts first, so the sign is the reverse of a usual comparison; equal counts
    // fall back to the text.
    if (*na != *nb)
        return *na > *nb ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

TFWebTipy::TFWebTipy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FWebTipy"));
    setCaption(QStringLiteral("Typy z webu"));
    // A resizable tool window that stays above the others without taking the focus from them.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(2, 2, 2, 2);
    auto* horni = new QHBoxLayout;
    const IniFile ini(FormStorageFile());
    auto prepinac = [&](QToolButton*& b, const char* jmeno, const QString& text) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setText(text);
        b->setCheckable(true);
        // The saved state is set before the signals are connected, and those listen to clicked,
        // which setChecked doesn't emit. Restoring a switch therefore doesn't start Zobraz before
        // a match is known.
        b->setChecked(ini.readBool(Sekce, QString::fromLatin1(jmeno) + QStringLiteral(".Down"), false));
        horni->addWidget(b);
    };
    prepinac(BTipujici, "BTipujici", QStringLiteral("Pokaż typerów"));
    prepinac(BSledovani, "BSledovani", QStringLiteral("Tylko ulubieni"));
    horni->addStretch(1);
    SpeedButton1 = new QPushButton(QStringLiteral("Update"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    horni->addWidget(SpeedButton1);
    hlavni->addLayout(horni);
    SPrijate = new QTreeWidget(this);
    SPrijate->setObjectName(QStringLiteral("SPrijate"));
    SPrijate->setHeaderHidden(true);
    SPrijate->setColumnCount(1);
    SPrijate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SPrijate->setMouseTracking(true);
    // Long comments scroll sideways instead of being cut.
    SPrijate->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SPrijate->header()->setStretchLastSection(false);
    hlavni->addWidget(SPrijate, 1);

    connect(BTipujici, &QToolButton::clicked, this, &TFWebTipy::BTipujiciClick);
    connect(BSledovani, &QToolButton::clicked, this, &TFWebTipy::BSledovaniClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFWebTipy::SpeedButton1Click);
    connect(SPrijate, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) { SPrijateDblClick(it); });
    resize(330, 260);
}

TFWebTipy::~TFWebTipy()
{
    IniFile ini(FormStorageFile());
    ini.writeBool(Sekce, QStringLiteral("BTipujici.Down"), BTipujici->isChecked());
    ini.writeBool(Sekce, QStringLiteral("BSledovani.Down"), BSledovani->isChecked());
    ini.save();
    // The number is released only if it still belongs to this window. FormClose may have released
    // it already, and a new window may be registered under it by now.
    if (ExistingForm(WebTipyFormNumber) == this)
        OdznacFormular(WebTipyFormNumber);
}

void TFWebTipy::Zobraz(int Zapas)
{
    // Remembered before anything can fail, so the switch and the update button repeat the same
    // match even after an early return.
    KodZapasu = Zapas;
    SPrijate->clear();
    Session& S = Ses();
    if (!S.Data || !S.Data->Connected()) {
        setCaption(QString());
        return;
    }
    TData& d = *S.Data;
    zdb::Database& db = d.DBZon;
    if (!d.JdiNaZapas(Zapas)) {
        setCaption(QString());
        return;
    }
    zdb::Table& z = d.TabZapasy;
    const int soutez = z.field(QStringLiteral("Soutez")).asInt();
    const double cas = z.field(QStringLiteral("Cas")).asFloat();
    // Joins the whole part of Datum with the fraction of Cas: 45000 and 0.75 give 45000.75, six in
    // the evening of that day.
    const double kdy = std::floor(z.field(QStringLiteral("Datum")).asFloat()) + (cas - std::floor(cas));
    setCaption(TeamName(S, z.field(QStringLiteral("KodDom")).asInt()) + QStringLiteral(" - ")
               + TeamName(S, z.field(QStringLiteral("KodHos")).asInt()));

    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Q1, Q10, Q0, Q02, Q2, Q12 FROM TipyWeb WHERE S = ? AND Z = ? AND T = 1"));
    q.setParams({soutez, Zapas});
    q.open();
    int pocty[6] = {};
    int soucet = 0;
    // Each count is stored and added to the sum in one step. Without a row all stay 0 and the tree
    // is left empty.
    if (!q.eof())
        for (int i = 0; i < 6; ++i)
            soucet += pocty[i] = q.field(QString::fromLatin1(Vysledky[i].sloupec)).asInt();
    q.close();

    std::vector<QTreeWidgetItem*> uzly;
    // Stays null for an outcome without a count, and tipsters with such a tip are then skipped for
    // want of a parent node.
    QTreeWidgetItem* uzelTipu[6] = {};
    if (soucet >= 1) {
        TSkutKursy kursy;
        MatchOddsWithChanges(S, Zapas, 1, kdy, false, false, kursy);
        for (int i = 0; i < 6; ++i) {
            if (pocty[i] < 1)
                continue;
            auto* it = new QTreeWidgetItem;
            // The odds are numbered from 1, hence i + 1.
            it->setText(0, WebTipVysledek(QString::fromLatin1(Vysledky[i].tip), pocty[i], soucet, kursy[i + 1]));
            it->setData(0, Qt::UserRole, Vysledky[i].cislo);
            uzelTipu[i] = it;
            uzly.push_back(it);
        }
        zdb::Query t(&db);
        t.setSql(QStringLiteral("SELECT t.U, t.Tip, t.Hodn, t.K, u.Name, u.Sledovat FROM UserT t "
                                "JOIN Uziv u ON u.ID = t.U WHERE t.Zapas = ? AND t.U >= 1 ORDER BY t.Zapas, t.rowid"));
        t.setParams({Zapas});
        t.open();
        for (; !t.eof(); t.next()) {
            const bool oblibeny = t.field(QStringLiteral("Sledovat")).asBool();
            if (BSledovani->isChecked() && !oblibeny)
                continue;
            const QString tip = t.field(QStringLiteral("Tip")).asString();
            QTreeWidgetItem* rodic = nullptr;
            for (int i = 0; i < 6; ++i)
                if (tip == QLatin1String(Vysledky[i].tip))
                    rodic = uzelTipu[i];
            if (!rodic)
                continue;
            const int u = t.field(QStringLiteral("U")).asInt();
            const QString jmeno = t.field(QStringLiteral("Name")).asString();
            const QString koment = t.field(QStringLiteral("K")).asString();
            const zdb::Field& hodn = t.field(QStringLiteral("Hodn"));
            auto* it = new QTreeWidgetItem(rodic);
            it->setText(0, WebTipTipujici(jmeno, hodn.isNull() ? -1 : hodn.asInt(), koment));
            // The sign marks a favourite, so SPrijateDblClick takes the absolute value to get the
            // ID back.
            it->setData(0, Qt::UserRole, oblibeny ? -u : u);
            if (!koment.isEmpty())
                it->setToolTip(0, jmeno + QStringLiteral(": \"") + koment + QLatin1Char('"'));
            if (oblibeny)
                oznacOblibeneho(it);
        }
    }
    // Sorted while the nodes are still outside the tree; equal ones keep the order of Vysledky.
    std::stable_sort(uzly.begin(), uzly.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return WebTipPorovnej(a->text(0), b->text(0)) < 0;
    });
    // Tipster lines compare ignoring case.
    for (QTreeWidgetItem* it : uzly) {
        SPrijate->addTopLevelItem(it);
        // The children are detached, sorted and handed back to the same node, which owns them
        // again after addChildren.
        QList<QTreeWidgetItem*> deti = it->takeChildren();
        std::stable_sort(deti.begin(), deti.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
        });
        it->addChildren(deti);
    }
    // Comes last, since a node can be expanded only once it is in the tree.
    if (BTipujici->isChecked())
        SPrijate->expandAll();
}

void TFWebTipy::BTipujiciClick()
{
    if (BTipujici->isChecked())
        SPrijate->expandAll();
    else
        SPrijate->collapseAll();
}

// The favourites filter is applied while the rows are read, so the tree has to be built anew.
void TFWebTipy::BSledovaniClick() { Zobraz(KodZapasu); }

void TFWebTipy::SpeedButton1Click()
{
    SetWaitCursor();
    QString zprava;
    try {
        KlientTipu(Ses()).TipyZWebuZapas(KodZapasu, &zprava);
    } catch (const std::exception& e) {
        zprava = QString::fromStdString(e.what());
    }
    // Runs after a failure too, and the message waits until the tree is redrawn and the normal
    // cursor is back.
    Zobraz(KodZapasu);
    SetDefaultCursor();
    if (!zprava.isEmpty())
        MessageDlg(zprava, mtError, {mbOK});
}

void TFWebTipy::SPrijateDblClick(QTreeWidgetItem* item)
{
    // Outcome nodes have no parent and carry an outcome number instead of an ID, so only tipster
    // lines go on.
    if (!item || !item->parent() || !FormFactoryRegistered(ForumTipuFormNumber))
        return;
    const int id = std::abs(item->data(0, Qt::UserRole).toInt());
    QWidget* w = EnsureForm(ForumTipuFormNumber);
    auto* forum = dynamic_cast<TForumTipuOkno*>(w);
    if (!forum)
        return;
    w->show();
    forum->UkazTipujiciho(id);
}

void TFWebTipy::FormClose(TCloseAction& action)
{
    action = caFree;
    // The number is given up on closing, so that a later request for it doesn't find this window
    // while it waits to be freed.
    if (ExistingForm(WebTipyFormNumber) == this)
        OdznacFormular(WebTipyFormNumber);
}

void RegisterWebTipy()
{
    RegisterFormFactory(WebTipyFormNumber, [] { return new TFWebTipy; });
}
