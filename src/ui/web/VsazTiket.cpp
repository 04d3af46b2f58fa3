/*
 * Shows the tickets waiting to be placed and holds the steps shared by the placement methods.
 * UkazFrontu fills the list rows and, beside them, lists with one entry per ticket; TiketRadku
 * turns a clicked row into the index into those lists. Button1Click and Button2Click change the
 * ticket tables, announce the change and rebuild the list. For placement, Posli picks the method
 * by bookmaker, and the common steps open a window, load the ticket and its items and read the
 * page back. NastavKurs and NastavVklad set odds and a stake that take precedence over the stored
 * ones for a single ticket.
 */
#include "ui/web/VsazTiket.h"

#include "domain/web/WebSazeni.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/web/HtmlLines.h"
#include "platform/web/WebView.h"
#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/web/Sazkovky.h"
#include "ui/web/kontrolaTiketu.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The maker's page about Synot Tip placement.
constexpr const char* SynotInfoPage = "http://www.zondal.cz/synot.aspx";

// Lines split at ";" into the columns "Kód", "Spotkanie", "Typ", "Kurs"; some lines bold.
class SeznamDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws one row in two passes: the style paints the background and selection with the text
    // taken out, then the pieces of the text are drawn at fixed column positions.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        // The item's background and selection only; the text goes into the columns below.
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        p->save();
        QFont f = o.font;
        // Boldness is decided from the whole line, before it is split.
        f.setBold(TucnyRadek(text));
        p->setFont(f);
        p->setPen(o.state & QStyle::State_Selected ? o.palette.highlightedText().color() : o.palette.text().color());
        const QStringList parts = text.split(u';');
        struct Col { int width; Qt::Alignment align; };
        static const Col cols[] = {{35, Qt::AlignRight}, {120, Qt::AlignLeft}, {30, Qt::AlignHCenter}, {40, Qt::AlignRight}};
        int x = o.rect.left() + 2;
        for (int i = 0; i < 4; ++i) {
            // A line with fewer than four pieces leaves its remaining columns blank.
            const QString part = i < parts.size() ? parts[i] : QString();
            // A line without ";" (the separator) runs across the columns.
            const int w = parts.size() == 1 ? o.rect.width() : cols[i].width;
            // Four pixels are held back so that neighbouring columns do not touch; longer text is
            // elided to what remains.
            const QRect r(x, o.rect.top(), w - 4, o.rect.height());
            const Qt::Alignment align = parts.size() == 1 ? Qt::AlignLeft : cols[i].align;
            p->drawText(r, int(align | Qt::AlignVCenter),
                        p->fontMetrics().elidedText(part, Qt::ElideRight, r.width()));
            x += w;
            if (parts.size() == 1)
                break;
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A fixed height for all rows, in keeping with the uniform item sizes set on the list.
        return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
    }
};

}  // namespace

TFVsazTik::TFVsazTik(Session& S, QWidget* parent) : TForm(parent), S_(S)
{
    setObjectName(QStringLiteral("FVsazTik"));
    setWindowFlag(Qt::Tool);
    setCaption(QStringLiteral("Tikety k vsazení"));
    resize(263, 490);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setItemDelegate(new SeznamDelegate(Seznam));
    Seznam->setToolTip(QStringLiteral("Dvojklikem myši získáte info o vsazení nebo změníte parametry"));
    Seznam->setUniformItemSizes(true);
    v->addWidget(Seznam, 1);
    Souhrn = new QLabel(this);
    Souhrn->setObjectName(QStringLiteral("Souhrn"));
    Souhrn->setFrameShape(QFrame::Panel);
    v->addWidget(Souhrn);
    auto* b = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Wyślij kupon"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Usuń kupon"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    BInfo = new QPushButton(QStringLiteral("Info"), this);
    BInfo->setObjectName(QStringLiteral("BInfo"));
    b->addWidget(Button1);
    b->addWidget(Button2);
    b->addWidget(BInfo);
    v->addLayout(b);
    connect(Seznam, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { SeznamDblClick(Seznam->row(i)); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BInfo, &QPushButton::clicked, this, [this] { BInfoClick(); });
    Tiketu = 0;
    // Comes last, when the widgets and their connections exist.
    FormCreate();
}

TFVsazTik::~TFVsazTik() = default;

void TFVsazTik::FormShow()
{
    // Without a selection the first row stands in. An empty list gives -1, which keeps the caption
    // and hides the Info button.
    const int n = TiketRadku(Seznam->currentRow() >= 0 ? Seznam->currentRow() : 0);
    const QString kancelar = n >= 0 ? Kancelare[n] : QString();
    if (!kancelar.isEmpty())
        setCaption(kancelar);
    BInfo->setVisible(kancelar == QLatin1String("Synot Tip"));
}

void TFVsazTik::FormClose(TCloseAction& action)
{
    if (S_.Settings.UvolnitOkna) {
        action = caFree;
        OdznacFormular(VsazTikFormNumber);
    }
}

// The serie argument matters only when the ticket window does not exist; otherwise that window
// uses its own.
void TFVsazTik::ZobrazKVsazeni(int serie)
{
    // The ticket window builds the list when it is there (its current series).
    if (auto* t = ExistingFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber)) {
        t->ZobrazKVsazeni();
        return;
    }
    UkazFrontu(SestavFrontu(S_, serie), serie);
}

// Replaces the whole content, so index n means the same ticket in IDTikety, Datum, Cas, Param,
// Chyby and Kancelare. KdeRadek needs one header row per ticket in rising order, because its index
// is used in those lists too.
void TFVsazTik::UkazFrontu(const TFrontaKVsazeni& f, int serie)
{
    Serie = serie;
    Seznam->clear();
    Seznam->addItems(f.Radky);
    IDTikety.clear();
    KdeRadek = f.KdeRadek;
    Datum.clear();
    Cas.clear();
    Param.clear();
    Chyby.clear();
    Kancelare.clear();
    for (const TTiketKVsazeni& t : f.Tikety) {
        IDTikety.append(t.Kod);
        Datum.append(t.Datum);
        // A placeholder: no time is taken over from the queue.
        Cas.append(-1);
        Param.append(t.Param);
        Chyby.append(t.Chyby);
        Kancelare.append(t.Kancelar);
    }
    Tiketu = int(IDTikety.size());
    Souhrn->setText(f.Souhrn);
}

// Finds the last header at or above the row. With headers at 0, 5 and 11, row 7 belongs to ticket
// 1 and row 4 to ticket 0. A row above the first header, or -1 for no selection, gives -1.
int TFVsazTik::TiketRadku(int Radek) const
{
    int n = -1;
    for (int i = 0; i < KdeRadek.size(); ++i)
        if (KdeRadek[i] <= Radek)
            n = i;
    return n;
}

// What happens depends on the row: a header with an error shows the error, a stake line lets the
// parameter be changed, and other rows show the record of sending. Only Synot Tip tickets respond.
void TFVsazTik::SeznamDblClick(int Radek)
{
    if (Radek < 0 || Radek >= Seznam->count() || Tiketu == 0)
        return;
    // The stake line of ticket n stands two lines above the next header, or last in the list.
    int sazka = -1;
    // With headers at rows 0 and 5, the stake line of ticket 0 is row 3, and row 4 separates the
    // two tickets.
    for (int i = 0; i + 1 < KdeRadek.size(); ++i)
        if (KdeRadek[i + 1] - 2 == Radek)
            sazka = i;
    // The last ticket has no header after it, so its stake line is known by being the last row.
    if (sazka < 0 && Radek == Seznam->count() - 1)
        sazka = Tiketu - 1;
    const int n = sazka >= 0 ? sazka : TiketRadku(Radek);
    if (n < 0 || Kancelare[n] != QLatin1String("Synot Tip"))
        return;
    // Gives -1 for a row that is not a header.
    const int hlavicka = int(KdeRadek.indexOf(Radek));
    if (hlavicka >= 0 && !Chyby[hlavicka].isEmpty()) {
        MessageDlg(Chyby[hlavicka], mtError, {mbOK});
        return;
    }
    if (sazka >= 0) {
        const QString radek = Seznam->item(Radek)->text();
        // The text before the first semicolon is the current parameter and is offered for editing.
        const qsizetype strednik = radek.indexOf(u';');
        QString hodnota = strednik < 0 ? QString() : radek.left(strednik);
        if (!InputQuery(QStringLiteral("Parametry tiketu"), QStringLiteral("K - komfort; T - toleranda (např. T1 nebo K13)"),
                        hodnota))
            return;
        // The parameter is kept in memory and in the row's text only; it reaches the database when
        // Button1Click records the ticket. A rebuild of the list replaces it with the queue's
        // value.
        Param[sazka] = TicketParameter(hodnota);
        Seznam->item(Radek)->setText(StakeLineWithParam(radek, Param[sazka]));
        return;
    }
    zdb::Query q(&S_.RequireData().DBTikety);
    q.setSql(QStringLiteral("SELECT Datum, Cas, Vklad, Kurs, Vyhra, Druh, Param, Sloupcu, DoKdy, SN, BN"
                            " FROM vsazeno WHERE Tiket = ?"));
    q.setParams({IDTikety[n]});
    q.open();
    // Without a record the ticket has not been sent, so its error is shown or, failing that, a
    // hint on how to set the parameters.
    if (q.eof()) {
        if (!Chyby[n].isEmpty())
            MessageDlg(Chyby[n], mtError, {mbOK});
        else
            MessageDlg(QStringLiteral("Tiket nebyl dosud vsazen. Pro nastavení parametrů tiketu klikněte 2x na řádku s vkladem."),
                       mtInformation, {mbOK});
        return;
    }
    auto f = [&q](const char* name) -> zdb::Field& { return q.field(QString::fromLatin1(name)); };
    QString text = QStringLiteral("Tiket odeslán ") + ztext::formatDate(f("Datum").asFloat()) + QStringLiteral(" v ")
        + ztext::formatTime(f("Cas").asFloat()) + u'\n' + QStringLiteral("Vklad: ")
        + ztext::formatFloat(QStringLiteral("### ###"), f("Vklad").asFloat()).trimmed() + QStringLiteral(", kurs: ")
        + ztext::formatFloat(QStringLiteral("### ###.##"), f("Kurs").asFloat()).trimmed() + QStringLiteral("; pot. výhra: ")
        + ztext::formatFloat(QStringLiteral("### ###"), f("Vyhra").asFloat()).trimmed();
    const int druh = f("Druh").asInt();
    // Puts back together what Button1Click took apart: Druh 1 with Param 13 reads K13, Druh 2 with
    // Param 1 reads T1.
    if (druh == 1 || druh == 2)
        text += u'\n' + QString(druh == 1 ? u'K' : u'T') + f("Param").asString() + QStringLiteral("; ")
            + QString::number(f("Sloupcu").asInt()) + QStringLiteral(" sloupců");
    // The request to confirm is shown up to and including its last day and left out afterwards.
    if (!f("DoKdy").isNull() && f("DoKdy").asFloat() >= Today())
        text += QStringLiteral("\nNutno potvrdit do ") + ztext::formatDate(f("DoKdy").asFloat())
            + QStringLiteral("\ntelefonicky pod číslem ") + f("SN").asString() + QStringLiteral(" nebo na pobočce pod číslem ")
            + f("BN").asString() + u'.';
    MessageDlg(text, mtInformation, {mbOK});
}

// Sends nothing itself: it records that the user has placed the ticket.
void TFVsazTik::Button1Click()
{
    const int n = TiketRadku(Seznam->currentRow());
    if (n < 0)
        return;
    if (MessageDlg(QStringLiteral("Byl tiket T %1 vsazen? Bude označen jako odeslaný.").arg(n + 1), mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    TData& d = S_.RequireData();
    // Read again from the database, so a ticket deleted in the meantime is not recorded, and a
    // stake set by NastavVklad is taken into account.
    const auto t = NactiTiket(IDTikety[n]);
    if (!t)
        return;
    const QString param = Param[n];
    // The first letter becomes the kind and the rest the parameter: "K13" gives 1 and "13". With
    // another first letter, or none, the kind is 0 and the parameter is stored as a null string.
    const int druh = param.startsWith(u'K', Qt::CaseInsensitive) ? 1 : param.startsWith(u'T', Qt::CaseInsensitive) ? 2 : 0;
    // Now less today leaves just the time of day, stored apart from the date.
    const double cas = Now() - Today();
    // The possible win is stake times odds: 100 at 2.5 gives 250.
    d.DBTikety.exec(QStringLiteral("INSERT INTO vsazeno (SK, Datum, Cas, Tiket, Stav, Vklad, Kurs, Vyhra, Druh, Param,"
                                   " Sloupcu) VALUES (0, ?, ?, ?, 0, ?, ?, ?, ?, ?, 1)"),
                    {Today(), cas, t->Kod, qRound(t->NVklad), t->Kurs, t->NVklad * t->Kurs, druh,
                     druh ? param.mid(1) : QString()});
    // The value 2 marks a sent ticket; Button2Click tests for it before taking the mark away.
    d.DBTikety.exec(QStringLiteral("UPDATE Tikety SET Sazka = 2 WHERE KODTIKETU = ?"), {t->Kod});
    emit S_.Changed.ticketsChanged();
    ZobrazKVsazeni(Serie);
}

void TFVsazTik::Button2Click()
{
    // Works only while the ticket window is on the screen.
    QWidget* tikety = ExistingForm(SeznamTiketuFormNumber);
    if (!tikety || !tikety->isVisible())
        return;
    const int n = TiketRadku(Seznam->currentRow());
    if (n < 0)
        return;
    TData& d = S_.RequireData();
    zdb::Query q(&d.DBTikety);
    q.setSql(QStringLiteral("SELECT Sazka FROM Tikety WHERE KODTIKETU = ?"));
    q.setParams({IDTikety[n]});
    q.open();
    if (q.eof())
        return;
    const int sazka = q.fieldAt(0).asInt();
    q.close();
    // A sent ticket has a record in vsazeno as well. The user must agree to losing it, and
    // refusing leaves both tables as they were.
    if (sazka == 2) {
        if (MessageDlg(QStringLiteral("Tento tiket byl odeslán. Chcete vymazat informaci o odeslání?"), mtConfirmation,
                       mbYesNo) != mrYes)
            return;
        d.DBTikety.exec(QStringLiteral("DELETE FROM vsazeno WHERE Tiket = ?"), {IDTikety[n]});
    }
    // The ticket itself stays in Tikety; only its mark is reset.
    d.DBTikety.exec(QStringLiteral("UPDATE Tikety SET Sazka = 0 WHERE KODTIKETU = ?"), {IDTikety[n]});
    emit S_.Changed.ticketsChanged();
    ZobrazKVsazeni(Serie);
}

void TFVsazTik::BInfoClick()
{
    TWWWInfo* w = NoveWebPageWindow(S_);
    w->UkazInfo(false, QString::fromLatin1(SynotInfoPage));
    w->Show();
}

// Answers yes to a confirmation the page is waiting on. False when there is no web window or the
// answer could not be given.
bool TFVsazTik::StiskniTlacitkoTipsport()
{
    TWWWInfo* w = WebOkna(S_).WebPageWindow;
    return w && w->Zobraz->answerPendingConfirm(true);
}

// Holds for one ticket at a time: setting odds for another ticket replaces the earlier pair.
// OcekavanyKurs falls back to the stored odds for tickets with a different code.
void TFVsazTik::NastavKurs(int kod, double kurs)
{
    JakyMaBytKurs = kurs;
    JakyMaBytKursTiket = kod;
}

void TFVsazTik::NastavVklad(int kod, double vklad)
{
    JakyMaBytVklad = vklad;
    // A stake of zero or less withdraws the setting, and NactiTiket then uses the stored stake
    // again.
    JakyMaBytVkladTiket = vklad > 0 ? kod : 0;
}

bool TFVsazTik::PosliSazkuFortuna(const QString& Kancelar, const QString& Kody, const QString& Radky, double Vklad,
                                  double Kurs, const QString& Popisek)
{
    const bool ok = PlaceTicketAtFortuna(S_, Kancelar, Kody, Radky, Vklad, Kurs);
    // The current web window is looked up after the placement, which may have made a new one or
    // seen it closed.
    if (TWWWInfo* w = WebOkna(S_).WebPageWindow; ok && w)
        w->setCaption(Popisek);
    return ok;
}

double TFVsazTik::OcekavanyKurs(const TTiketKVsazeni2& t) const
{
    return JakyMaBytKursTiket == t.Kod ? JakyMaBytKurs : t.Kurs;
}

bool TFVsazTik::Posli(const QString& Kancelar, int IDKancl, int kod)
{
    const auto z = ZpusobVsazeni(Kancelar);
    if (!z)
        return false;
    // Set before a method is started, so that the method knows which ticket it is working on.
    KodTiketu = kod;
    if (z->Metoda == QLatin1String("PosliDoTipsportu")) {
        // This method reports no result here, so true means only that it was run, not that the
        // ticket was accepted.
        PosliDoTipsportu(IDKancl, z->Slovensko, z->Polsko);
        return true;
    }
    // PosliPrimo is tried only when PosliSKontrolou returns false.
    return PosliSKontrolou(*z, IDKancl) || PosliPrimo(*z, IDKancl);
}

// ---- common steps ---------------------------------------------------------------------------

bool TFVsazTik::Okno60(const TWWWInfo* Okno) const
{
    return Okno && FormularVytvoren(WWWInfoFormNumber);
}

// Turns on the wait cursor that FinishPlacement turns off, so a placement that calls one must
// reach the other.
void TFVsazTik::Start()
{
    if (TData* d = S_.Data.get(); d && !d->IDK.active())
        d->IDK.open();
    SetWaitCursor();
}

// Silent is set before the first address is loaded. The result is nullptr if the user closed the
// window during the wait, so callers must test it.
TWWWInfo* TFVsazTik::OpenBookmakerWindow(const QString& Caption, const QString& Home, int Width, int Height, double Wait)
{
    QPointer<TWWWInfo> w = NoveWebPageWindow(S_);
    w->setCaption(Caption);
    w->Show();
    if (Okno60(w)) {
        w->resize(Width, Height);
        w->Silent = true;
        NavigateAndWait(w, Home, Wait);
    }
    return w;
}

// Does nothing without a window. The window may be closed during the wait, so a caller must hold
// it in a guarded pointer and test that before the next step.
void TFVsazTik::NavigateAndWait(TWWWInfo* Okno, const QString& Address, double Wait, bool Reset, bool WaitPage)
{
    QPointer<TWWWInfo> w = Okno;
    if (!w)
        return;
    w->Jdi(Address, Reset);
    WaitScaled(S_, Wait);
    if (WaitPage && w)
        CekejNaStranku(S_);
}

std::optional<TTiketKVsazeni2> TFVsazTik::NactiTiket(int Kod)
{
    zdb::Query q(&S_.RequireData().DBTikety);
    q.setSql(QStringLiteral("SELECT KODTIKETU, Kancelar, KURS, NVklad, VKLAD, TypTiketu FROM Tikety WHERE KODTIKETU = ?"));
    q.setParams({Kod});
    q.open();
    if (q.eof())
        return std::nullopt;
    TTiketKVsazeni2 t;
    t.Kod = q.fieldAt(0).asInt();
    t.Kancelar = q.fieldAt(1).asInt();
    t.Kurs = q.fieldAt(2).asFloat();
    // NVklad takes precedence, with VKLAD used when it is null; a stake set by NastavVklad for
    // this ticket overrides both.
    t.NVklad = q.fieldAt(3).isNull() ? q.fieldAt(4).asFloat() : q.fieldAt(3).asFloat();
    if (JakyMaBytVkladTiket == t.Kod && JakyMaBytVklad > 0)
        t.NVklad = JakyMaBytVklad;
    t.TypTiketu = q.fieldAt(5).asInt();
    return t;
}

QList<TPolozkaTiketu> TFVsazTik::ItemsToSend(int Kod)
{
    QList<TPolozkaTiketu> items;
    zdb::Query q(&S_.RequireData().DBTikety);
    // In the order the items were put on the ticket.
    q.setSql(QStringLiteral("SELECT KODUDALOSTI, KODZAPASU, KodD, Tip, TypSazky, DOMACI, HOSTE, KURS, KONSTANTA,"
                            " OznaceniZap, CISLOUDALOSTI, Send, DATUM, Cas FROM TikZapas WHERE ZTIKETU = ?"
                            " ORDER BY KODUDALOSTI"));
    q.setParams({Kod});
    q.open();
    // Fields are read by position, so the column list of the query and the indexes below must
    // change together.
    for (; !q.eof(); q.next()) {
        TPolozkaTiketu p;
        p.KodUdalosti = q.fieldAt(0).asInt();
        p.KodZapasu = q.fieldAt(1).asInt();
        p.KodD = q.fieldAt(2).asInt();
        p.Tip = q.fieldAt(3).asString();
        p.TypSazky = q.fieldAt(4).asInt();
        p.Domaci = q.fieldAt(5).asString();
        p.Hoste = q.fieldAt(6).asString();
        p.Kurs = q.fieldAt(7).asFloat();
        p.Konstanta = q.fieldAt(8).asBool();
        p.OznaceniZap = q.fieldAt(9).asString();
        p.CisloUdalosti = q.fieldAt(10).asString();
        p.Send = q.fieldAt(11).asBool();
        p.Datum = q.fieldAt(12).asFloat();
        p.CasZapasu = q.fieldAt(13).asFloat();
        // Items not marked for sending are left out, so the result can be shorter than the ticket,
        // or empty.
        if (p.Send)
            items.append(p);
    }
    return items;
}

// An empty result means the item cannot be sent and is to be skipped. Udalost is filled through
// the reference and is usable only together with a non-empty result.
QString TFVsazTik::LookUpBetId(const TPolozkaTiketu& p, int IDKancl, QString& Udalost)
{
    Udalost.clear();
    const QString sazka = S_.RequireData().VratIDK(p.KodZapasu, p.KodD, IDKancl, p.TypSazky, p.Tip, Udalost);
    if (sazka.isEmpty())
        return {};
    // Identifiers come from update files and go into page scripts.
    if (!SafeScriptId(sazka) || !SafeScriptId(Udalost)) {
        qWarning("Placement: the identifiers of match %d are not safe for a page script; the item is skipped.",
                 p.KodZapasu);
        Udalost.clear();
        return {};
    }
    return sazka;
}

// Reads the page in memory and writes no file. An empty Frame means the main page, otherwise the
// named frame is read. On failure ok is not set and chyba holds the reason.
TPrectenyTiket TFVsazTik::SavePageHtml(TWWWInfo* Okno, const QStringList& Frame, const QString& ItemMarker,
                                       const QString& OddsMarker)
{
    TPrectenyTiket r;
    if (!Okno) {
        r.chyba = QStringLiteral("okno je zavřené");
        return r;
    }
    const zweb::ScriptResult html = Frame.isEmpty() ? Okno->Zobraz->bodyHtml() : Okno->Zobraz->frameBodyHtml(Frame);
    if (!html.ok) {
        r.chyba = html.error;
        return r;
    }
    r.ok = true;
    for (const QString& line : zweb::htmlLines(html.value.toString())) {
        // Counts lines, not occurrences: two markers on one line add one item.
        if (zweb::hasMarker(line, ItemMarker))
            ++r.polozek;
        const qsizetype at = zweb::markerEnd(line, OddsMarker);
        // Each later line with the odds marker overwrites the value, so the last one on the page
        // counts.
        if (at >= 0)
            r.kurs = ParseDecimal(QStringView(line).mid(at, 20));
    }
    return r;
}

bool TFVsazTik::CheckPlacedTicket(TWWWInfo* Okno, int Typ, const QString& JakTik)
{
    return KontrolaVedleOkna(Okno, Typ, JakTik, true, false);
}

void TFVsazTik::FinishPlacement(TWWWInfo* Okno, const QString& Name)
{
    // The cursor is restored even when the window is gone; only the caption needs the window.
    SetDefaultCursor();
    if (Okno60(Okno))
        Okno->setCaption(Name + QStringLiteral(" - OK"));
}

void RegisterVsazTikForm()
{
    // The session is fetched when the form is made, not at registration.
    RegisterFormFactory(VsazTikFormNumber, [] { return new TFVsazTik(Ses()); });
}
