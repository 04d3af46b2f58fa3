/*
 * Shows statistics of one ticket series or of all of them, partly over the whole selection and
 * partly over a range of dates and odds. SpoctiStatistiku is the centre: it gathers the settings
 * from the widgets and the ticket window, has the figures calculated into stat_, and passes the
 * texts to the labels and the rows to the companion SazkKancl window. The buttons, the radio
 * buttons and an edited day count all lead to it. It needs an existing ticket window, which
 * supplies the current series and the passwords already given.
 */
#include "ui/tickets/InfoSerie.h"

#include "domain/tickets/TicketStore.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/Nastaveni.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/common/WindowPlacement.h"
#include "ui/shell/Heslo.h"
#include "ui/tickets/SazkKancl.h"
#include "ui/tickets/SeznTik.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The day count is not listed, because it is checked as a number when read and so has its own code
// in nactiVlastnosti and ulozVlastnosti.
const QStringList UlozeneVlastnosti = {QStringLiteral("JSerie.Checked"), QStringLiteral("VSerie.Checked")};

// Makes a right-aligned value label that reads "0" until the first calculation; fields that are
// not plain numbers are emptied by the constructor afterwards.
QLabel* hodnota(QWidget* rodic, const char* jmeno)
{
    auto* l = new QLabel(QStringLiteral("0"), rodic);
    l->setObjectName(QLatin1String(jmeno));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

TInfoOSerii::TInfoOSerii(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("InfoOSerii"));
    setCaption(QStringLiteral("Informacja o serii kuponów"));
    // With CustomizeWindowHint and just a title asked for, the title bar gets no close button, so
    // BOK is there to close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(6, 6, 6, 6);
    hlavni->setSpacing(4);

    // The whole selection.
    auto* celek = new QFrame(this);
    celek->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(celek);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(1);
    g->setHorizontalSpacing(10);
    int row = 0;
    // Adds a caption and its value label as one grid row and stores the label in the member passed
    // by reference. The row counter is shared with the blocks that build rows by hand, so each of
    // those must advance it too.
    auto radek = [&](QGridLayout* grid, const QString& popis, QLabel*& pole, const char* jmeno, QWidget* rodic) {
        // Room for a value, and more for a longer one (a day's date with its amount).
        grid->setColumnMinimumWidth(1, 90);
        grid->addWidget(new QLabel(popis, rodic), row, 0);
        pole = hodnota(rodic, jmeno);
        grid->addWidget(pole, row, 1);
        ++row;
    };
    radek(g, QStringLiteral("Najwyższa wygrana"), NejVyhra, "NejVyhra", celek);
    radek(g, QStringLiteral("Najwyższa przegrana"), NejProhra, "NejProhra", celek);
    radek(g, QStringLiteral("Najwyższy kurs kuponu"), NejKursTiketu, "NejKursTiketu", celek);
    radek(g, QStringLiteral("Najwyższy kurs trafionego kuponu"), NejKursUTiketu, "NejKursUTiketu", celek);
    radek(g, QStringLiteral("Najwyższy kurs spotkania"), NejKursZapasu, "NejKursZapasu", celek);
    radek(g, QStringLiteral("Najwyższy kurs trafionego meczu"), NejKursUZapasu, "NejKursUZapasu", celek);
    radek(g, QStringLiteral("Przeciętny dzienny zysk"), NaDen, "NaDen", celek);
    radek(g, QStringLiteral("Przeciętny dzienny zysk w typowaniu"), NaSDen, "NaSDen", celek);
    radek(g, QStringLiteral("Średni zysk na kupon"), NaTiket, "NaTiket", celek);
    radek(g, QStringLiteral("Średni zysk na spotkanie"), NaZapas, "NaZapas", celek);
    radek(g, QStringLiteral("Zysk w ostatnim tygodniu"), PoslTyden, "PoslTyden", celek);
    radek(g, QStringLiteral("Zysk za ostatni miesiąc"), PoslMesic, "PoslMesic", celek);
    radek(g, QStringLiteral("Zysk za ostatnie 3 miesiące"), Posl3, "Posl3", celek);
    {
        auto* dny = new QHBoxLayout;
        dny->addWidget(new QLabel(QStringLiteral("Zysk za ostatnie"), celek));
        Dnu = new QLineEdit(QStringLiteral("10"), celek);
        Dnu->setObjectName(QStringLiteral("Dnu"));
        Dnu->setMaximumWidth(40);
        dny->addWidget(Dnu);
        dny->addWidget(new QLabel(QStringLiteral("dni"), celek));
        dny->addStretch();
        g->addLayout(dny, row, 0);
        Poslednich = hodnota(celek, "Poslednich");
        g->addWidget(Poslednich, row, 1);
        ++row;
    }
    hlavni->addWidget(celek);

    // The range.
    auto* rozsah = new QFrame(this);
    rozsah->setFrameShape(QFrame::StyledPanel);
    auto* r = new QGridLayout(rozsah);
    r->setContentsMargins(6, 4, 6, 4);
    r->setVerticalSpacing(1);
    r->setHorizontalSpacing(10);
    {
        auto* data = new QHBoxLayout;
        data->addWidget(new QLabel(QStringLiteral("od"), rozsah));
        DOd = new QDateEdit(rozsah);
        DOd->setObjectName(QStringLiteral("DOd"));
        DOd->setCalendarPopup(true);
        DOd->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        data->addWidget(DOd);
        data->addWidget(new QLabel(QStringLiteral("do"), rozsah));
        DDo = new QDateEdit(rozsah);
        DDo->setObjectName(QStringLiteral("DDo"));
        DDo->setCalendarPopup(true);
        DDo->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        data->addWidget(DDo);
        BObnov = new QToolButton(rozsah);
        BObnov->setObjectName(QStringLiteral("BObnov"));
        BObnov->setText(QStringLiteral("↻"));
        BObnov->setToolTip(QStringLiteral("Przeliczyć"));
        data->addWidget(BObnov);
        data->addStretch();
        // The second grid counts its rows from 0 again, with the same counter and the same helper.
        row = 0;
        r->addLayout(data, row, 0, 1, 2);
        ++row;
    }
    {
        auto* obdobi = new QHBoxLayout;
        Obdobi = hodnota(rozsah, "Obdobi");
        Obdobi->setToolTip(QStringLiteral("Zysk w okresie"));
        QFont tucne = Obdobi->font();
        tucne.setBold(true);
        Obdobi->setFont(tucne);
        LPr = hodnota(rozsah, "LPr");
        LPr->setToolTip(QStringLiteral("Zysk %"));
        LPr->setText(QString());
        LTiketyPM = hodnota(rozsah, "LTiketyPM");
        LTiketyPM->setToolTip(QStringLiteral("Kolik tiketů bylo ziskových a kolik ztrátových"));
        // Overrides the right alignment from hodnota, as this label stands at the left of its row.
        LTiketyPM->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        obdobi->addWidget(LTiketyPM);
        obdobi->addStretch();
        obdobi->addWidget(LPr);
        r->addLayout(obdobi, row, 0);
        r->addWidget(Obdobi, row, 1);
        ++row;
    }
    radek(r, QStringLiteral("Postawiono w sumie"), CVsaz, "CVsaz", rozsah);
    radek(r, QStringLiteral("Wypłacono w sumie"), CVypl, "CVypl", rozsah);
    radek(r, QStringLiteral("Nejlepší den"), LNejDen, "LNejDen", rozsah);
    radek(r, QStringLiteral("Najwięcej obstawiono"), LNejVsaz, "LNejVsaz", rozsah);
    radek(r, QStringLiteral("Najwięcej trafionych kuponów pod rząd"), UZaSebou, "UZaSebou", rozsah);
    radek(r, QStringLiteral("Najwięcej nie trafionych kuponów pod rząd"), NZaSebou, "NZaSebou", rozsah);
    LNejDen->setText(QString());
    LNejVsaz->setText(QString());
    {
        auto* t = new QLabel(QStringLiteral("Tipy:"), rozsah);
        t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        r->addWidget(t, row, 0);
        Tipy = hodnota(rozsah, "Tipy");
        Tipy->setText(QString());
        r->addWidget(Tipy, row, 1);
        ++row;
    }
    {
        auto* kursy = new QHBoxLayout;
        kursy->addWidget(new QLabel(QStringLiteral("Kursy"), rozsah));
        auto spin = [rozsah](const char* jmeno, double v) {
            auto* s = new QDoubleSpinBox(rozsah);
            s->setObjectName(QLatin1String(jmeno));
            s->setRange(1, 999);
            s->setSingleStep(0.1);
            s->setDecimals(2);
            s->setValue(v);
            return s;
        };
        // The odds limits are not among the stored properties, so each new window starts with 1.00
        // to 1.30.
        OdKurs = spin("OdKurs", 1.0);
        DoKurs = spin("DoKurs", 1.3);
        kursy->addWidget(OdKurs);
        kursy->addWidget(new QLabel(QStringLiteral("-"), rozsah));
        kursy->addWidget(DoKurs);
        kursy->addStretch();
        r->addLayout(kursy, row, 0);
        JakK = hodnota(rozsah, "JakK");
        JakK->setText(QString());
        r->addWidget(JakK, row, 1);
        ++row;
    }
    hlavni->addWidget(rozsah);

    auto* volba = new QHBoxLayout;
    JSerie = new QRadioButton(QStringLiteral("Tylko 1 seria"), this);
    JSerie->setObjectName(QStringLiteral("JSerie"));
    JSerie->setChecked(true);
    VSerie = new QRadioButton(QStringLiteral("Wszystkie serie"), this);
    VSerie->setObjectName(QStringLiteral("VSerie"));
    volba->addWidget(JSerie);
    volba->addWidget(VSerie);
    volba->addStretch();
    hlavni->addLayout(volba);
    LVynechano = new QLabel(this);
    LVynechano->setObjectName(QStringLiteral("LVynechano"));
    // Stays hidden until a calculation reports left-out series.
    LVynechano->setVisible(false);
    hlavni->addWidget(LVynechano);

    auto* tlacitka = new QHBoxLayout;
    BPrepocitat = new QPushButton(QStringLiteral("Przeliczyć"), this);
    BPrepocitat->setObjectName(QStringLiteral("BPrepocitat"));
    BZmenHeslo = new QPushButton(QStringLiteral("Zmień hasło"), this);
    BZmenHeslo->setObjectName(QStringLiteral("BZmenHeslo"));
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    tlacitka->addWidget(BPrepocitat);
    tlacitka->addWidget(BZmenHeslo);
    tlacitka->addStretch();
    tlacitka->addWidget(BOK);
    hlavni->addLayout(tlacitka);

    connect(BPrepocitat, &QPushButton::clicked, this, [this] { SpoctiStatistiku(); });
    connect(BObnov, &QToolButton::clicked, this, [this] { SpoctiStatistiku(); });
    connect(BZmenHeslo, &QPushButton::clicked, this, [this] { ZmenHesloClick(); });
    connect(BOK, &QPushButton::clicked, this, [this] { Close(); });
    // The clicked signal comes from a click and not from setChecked, so setting a radio button in
    // code starts no calculation.
    connect(JSerie, &QRadioButton::clicked, this, [this] { SpoctiStatistiku(); });
    connect(VSerie, &QRadioButton::clicked, this, [this] { SpoctiStatistiku(); });
    // textEdited reports typing and not setText, so the flag marks a change by the user alone;
    // DnuExit relies on that.
    connect(Dnu, &QLineEdit::textEdited, this, [this] { ZmenaDnu = true; });
    connect(Dnu, &QLineEdit::editingFinished, this, [this] { DnuExit(); });

    // Needs the widgets in place, since it writes the stored values into them.
    nactiVlastnosti();
    setPlacementStore(&ConfigPlacement(), QStringLiteral("InfoOSerii"));
    FormCreate();
}

TInfoOSerii::~TInfoOSerii()
{
    OdznacFormular(InfoOSeriiFormNumber);
}

// Looked up on each use and not kept, because the ticket window can come and go while this one
// lives. Callers must expect null.
TSeznamTiketu* TInfoOSerii::seznam() const
{
    return ExistingFormAs<TSeznamTiketu>(SeznamTiketuFormNumber);
}

void TInfoOSerii::nactiVlastnosti()
{
    const IniFile ini(FormStorageFile());
    LoadStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    // If the stored text is no number, the field keeps the "10" it was built with.
    int dnu = 10;
    if (ztext::tryStrToInt(ini.readString(objectName(), QStringLiteral("Dnu.Text"), QStringLiteral("10")), dnu))
        Dnu->setText(QString::number(dnu));
}

void TInfoOSerii::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    ini.writeString(objectName(), QStringLiteral("Dnu.Text"), Dnu->text());
    ini.save();
}

// Each showing sets the range back to the last 30 days, so an earlier choice is lost: on 31 March
// it runs from 1 March to 31 March. It also brings up the window that SpoctiStatistiku fills with
// rows, but calculates nothing itself.
void TInfoOSerii::FormShow()
{
    const QDate dnes = ztext::dayToDate(Today());
    DOd->setDate(dnes.addDays(-30));
    DDo->setDate(dnes);
    if (QWidget* g = EnsureForm(SazkKanclFormNumber))
        g->show();
}

// Saves before choosing the action, so the choices are kept whether the form is then freed or just
// hidden.
void TInfoOSerii::FormClose(TCloseAction& action)
{
    ulozVlastnosti();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// Runs in fixed stages: check the inputs, collect the settings, calculate, then fill the companion
// window and the labels. A missing ticket window, missing data or a bad day count ends it before
// anything on the screen has changed.
void TInfoOSerii::SpoctiStatistiku()
{
    TSeznamTiketu* s = seznam();
    if (!s || !Ses().Data)
        return;
    int dnu = 0;
    // Checked before the wait cursor is set, so the message appears with the normal one.
    if (!ztext::tryStrToInt(Dnu->text(), dnu)) {
        MessageDlg(QStringLiteral("'%1' není platná celočíselná hodnota").arg(Dnu->text()), mtError, {mbOK});
        return;
    }
    SetWaitCursor();
    // The destructor brings the normal cursor back on each way out, including the early return for
    // an empty result and an exception.
    struct TKurzor {
        ~TKurzor() { SetDefaultCursor(); }
    } kurzor;
    TNastaveniStatistiky n;
    TTicketStore& store = s->Store();
    n.Serie = store.KodSerie();
    n.VsechnySerie = VSerie->isChecked();
    if (n.VsechnySerie) {
        // Series whose password was not given in this run stay closed here too.
        zdb::Database& db = Ses().Data->DBTikety;
        // Lists the series that have a password; coalesce makes a NULL count as none, just like an
        // empty text.
        const QString sql = QStringLiteral("SELECT KodSerie FROM TIKSERIE WHERE coalesce(Heslo, '') <> ''");
        zdb::Query q(&db);
        q.setSql(sql);
        q.open();
        for (q.first(); !q.eof(); q.next())
            if (!s->LHesla.contains(q.fieldAt(0).asInt()))
                n.Vynechat.insert(q.fieldAt(0).asInt());
    }
    n.Dnes = Today();
    // The calculation works with day numbers, so the dates of the widgets are converted like the
    // value of Today.
    n.Od = ztext::dateToDay(DOd->date());
    n.Do = ztext::dateToDay(DDo->date());
    n.OdKurs = OdKurs->value();
    n.DoKurs = DoKurs->value();
    n.Dnu = dnu;
    stat_ = SpoctiStatistikuSerie(Ses(), n);
    // With nothing to show the window closes itself, and the labels and the companion window keep
    // their former contents.
    if (stat_.Prazdna()) {
        Close();
        return;
    }
    std::vector<QStringList> radky;
    for (const TStatKanc& k : stat_.StatKanc)
        radky.push_back(RadekStatKanc(k));
    // The cast gives null for a missing form as well as for one of another type; the rows are then
    // skipped and the labels are still filled.
    if (auto* g = dynamic_cast<TFSazkKancl*>(EnsureForm(SazkKanclFormNumber)))
        g->Napln(radky);

    // Must live as long as the table below, which holds pointers to its members and no copies.
    const TTextyStatistiky t = TextyStatistiky(stat_);
    // Pairs each label with the text of the same name. A value label added to the window needs its
    // pair here, or it will keep its initial text.
    const std::pair<QLabel*, const QString*> pole[] = {
        {NejVyhra, &t.NejVyhra},       {NejProhra, &t.NejProhra},   {NejKursTiketu, &t.NejKursTiketu},
        {NejKursUTiketu, &t.NejKursUTiketu}, {NejKursZapasu, &t.NejKursZapasu},
        {NejKursUZapasu, &t.NejKursUZapasu}, {NaDen, &t.NaDen},     {NaSDen, &t.NaSDen},
        {NaTiket, &t.NaTiket},         {NaZapas, &t.NaZapas},       {PoslTyden, &t.PoslTyden},
        {PoslMesic, &t.PoslMesic},     {Posl3, &t.Posl3},           {Poslednich, &t.Poslednich},
        {Obdobi, &t.Obdobi},           {CVsaz, &t.CVsaz},           {CVypl, &t.CVypl},
        {LNejDen, &t.LNejDen},         {LNejVsaz, &t.LNejVsaz},     {LPr, &t.LPr},
        {LTiketyPM, &t.LTiketyPM},     {UZaSebou, &t.UZaSebou},     {NZaSebou, &t.NZaSebou},
        {Tipy, &t.Tipy},               {JakK, &t.JakK}};
    for (const auto& [l, text] : pole)
        l->setText(*text);
    // A carriage return alone does not break a label's line.
    Tipy->setText(QString(t.Tipy).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    LVynechano->setVisible(stat_.VynechanoSerii > 0);
    // The text is emptied along with hiding, so no count from an earlier calculation remains.
    LVynechano->setText(stat_.VynechanoSerii > 0
                            ? QStringLiteral("Vynechány série chráněné heslem, které nebylo zadáno: %1")
                                  .arg(stat_.VynechanoSerii)
                            : QString());
}

// Sets a new password for the series now current in the ticket window. The dialog must report
// MamHeslo, the password must not be empty and both entries must be identical; otherwise the
// stored one stays as it is.
void TInfoOSerii::ZmenHesloClick()
{
    TSeznamTiketu* s = seznam();
    if (!s)
        return;
    TZadejHeslo* d = DialogHesla();
    // The dialog is not created here, so both flags are set just for this call and put back right
    // after it, ahead of the returns below.
    d->Vytvarim = true;
    d->JenHeslo = true;
    d->ShowModal();
    d->Vytvarim = false;
    d->JenHeslo = false;
    if (!d->MamHeslo)
        return;
    const QString heslo = d->Maska->text();
    // An empty entry ends without a message, so a password cannot be removed this way.
    if (heslo.isEmpty())
        return;
    // The comparison is exact, including upper and lower case.
    if (d->Maska1->text() != heslo) {
        MessageDlg(QStringLiteral("Kontrolní heslo bylo špatně zadáno !"), mtWarning, {mbOK});
        return;
    }
    // A failure in the store is turned into a message here and does not leave the click handler.
    try {
        // The store keeps a salted record, never the typed text.
        s->Store().NastavHeslo(s->Store().KodSerie(), heslo);
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("Heslo nelze změnit."), mtInformation, {mbOK});
    }
}

// Recalculates after the day count has been edited. editingFinished also comes when the field
// merely loses focus, and the flag filters those cases out.
void TInfoOSerii::DnuExit()
{
    if (!ZmenaDnu)
        return;
    // Cleared before the calculation, which may close the window or move the focus and so raise
    // the signal again; the second call then returns at once.
    ZmenaDnu = false;
    int dnu = 0;
    // Text that is no number becomes 10, so SpoctiStatistiku reads a valid count and shows no
    // error on this path.
    if (!ztext::tryStrToInt(Dnu->text(), dnu))
        Dnu->setText(QStringLiteral("10"));
    SpoctiStatistiku();
}

// The factory builds the window without a parent, so its life is governed by the action chosen in
// FormClose.
void RegisterInfoOSerii()
{
    RegisterFormFactory(InfoOSeriiFormNumber, [] { return new TInfoOSerii; });
}
