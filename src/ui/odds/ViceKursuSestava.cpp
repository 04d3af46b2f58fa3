// The match detail pane of the odds window: title line, statistic tiles, player statistics,
// goal events or set scores or the quick result entry, line-ups, attendance and referees.
#include "ui/odds/ViceKursu.h"

#include "domain/odds/ViceKursuSestava.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/matches/MatchWindows.h"
#include "store/Session.h"
#include "store/Odds.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The goal events as the odds window draws them: period lines silver and centred, event fields
// in columns, away events and cards blue, cards on their colour.
class StrelciVseDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The item's user role holds a kind number that picks the layout, and its display text holds
    // the fields, separated by '/'. Kind 5 is drawn as one line, kind 999 has its own columns, and
    // the rest, including an item with no kind set (read as 0), use the event layout. Each exit
    // must restore the painter that is saved here.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const int druh = index.data(Qt::UserRole).toInt();
        const QRect r = option.rect;
        const int w = r.width();
        p->save();
        // Filled with the base colour whatever the item's state, so a selected row looks like the
        // others.
        p->fillRect(r, option.palette.base());
        // Kind 2 gets the blue text only; the cell at the right edge belongs to -200 and -201
        // alone.
        const bool modra = druh == 2 || druh == -200 || druh == -201;
        QColor pismo = modra ? QColor(Qt::blue) : QColor(Qt::black);
        // The text is drawn unsplit here, so any '/' or '^' in it stays visible.
        if (druh == 5) {
            p->fillRect(r, QColor(192, 192, 192));
            QFont f(QStringLiteral("Arial"));
            f.setPointSize(8);
            p->setFont(f);
            p->setPen(Qt::black);
            p->drawText(QRect(r.left(), r.top(), std::max(0, w - 20), r.height()), Qt::AlignCenter, text);
            p->restore();
            return;
        }
        // The appended separators guarantee at least eight fields, so short texts need no special
        // case. A field the text lacks reads as one space: "23/A" gives "23", "A" and then spaces.
        const QStringList pole = (QString(text).remove(QLatin1Char('^')) + QStringLiteral("/ / / / / / / "))
                                     .split(QLatin1Char('/'));
        // Columns are pixel offsets from the row's left edge. The width is clamped at zero because
        // a narrow row can end before the column starts.
        auto kresli = [&](int od, int po, const QString& t, Qt::Alignment a, const QColor& barva) {
            p->setPen(barva);
            p->drawText(QRect(r.left() + od, r.top(), std::max(0, po - od), r.height()), a | Qt::AlignVCenter, t);
        };
        // Fields 1 and 2 share the same span, one aligned left and the other right, so long values
        // can run into each other.
        if (druh == 999) {
            p->fillRect(r, Qt::white);
            kresli(0, 27, pole.value(0), Qt::AlignRight, pismo);
            kresli(30, 182, pole.value(1), Qt::AlignLeft, pismo);
            kresli(30, 184, pole.value(2), Qt::AlignRight, pismo);
            kresli(185, 310, pole.value(3), Qt::AlignLeft, pismo);
        } else {
            const bool karta = druh <= -100 && druh >= -201;
            const bool hoste = druh == -200 || druh == -201;
            QColor pismoKarty = pismo;
            QRect bunka1(r.left() + 1, r.top(), 26, r.height());
            // An away card sits near the right edge: in a row 300 wide it covers 250 to 280, while
            // the left cell covers 1 to 27.
            if (hoste)
                bunka1 = QRect(r.left() + w - 50, r.top(), 30, r.height());
            if (karta) {
                // Only -101 and -201 are red; other kinds in the card range are yellow. The
                // changed text colour applies to field 0 alone, and the later fields keep the
                // row's colour.
                const bool cervena = druh == -101 || druh == -201;
                p->fillRect(bunka1, cervena ? QColor(Qt::red) : QColor(Qt::yellow));
                pismoKarty = cervena ? QColor(Qt::white) : QColor(Qt::black);
            }
            p->setPen(pismoKarty);
            p->drawText(bunka1, Qt::AlignLeft | Qt::AlignVCenter, pole.value(0));
            kresli(27, 56, pole.value(1).trimmed(), Qt::AlignRight, pismo);
            kresli(58, 80, pole.value(2), Qt::AlignLeft, pismo);
            const int konec = hoste ? w - 50 : w - 20;
            // True only if the text itself carries an empty fifth field: "a/b/c/d/" gives one,
            // while "a/b/c/d" gets the padding space and counts as filled.
            const bool bezPate = pole.value(4).isEmpty();
            // Field 3 stops at 160 to leave room for field 4, or runs on to the row's end. With a
            // width of 300 that end is 280, or 250 for an away card.
            const int konec4 = bezPate ? konec : 160;
            kresli(80, konec4, pole.value(3), Qt::AlignLeft, pismo);
            // Without field 4 a home row has konec4 equal to w - 20, so nothing more is drawn. For
            // an away card field 4 must stop before the card cell, and field 5 is left out.
            if (konec4 < w - 20) {
                kresli(160, hoste ? w - 50 : 240, pole.value(4), Qt::AlignLeft, pismo);
                if (!hoste)
                    kresli(240, w - 20, pole.value(5), Qt::AlignLeft, pismo);
            }
        }
        p->restore();
    }
};

}  // namespace

// Builds the widgets and appends them to the window's layout. It must run before VypisSestavu,
// which uses them without null checks. The optional parts start hidden and are shown once a match
// has filled them.
void TFViceKursu::vytvorSestavu()
{
    // The cast is unchecked: the window must already have a layout, and it must be a QVBoxLayout.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    PanSout = new QFrame(this);
    PanSout->setObjectName(QStringLiteral("PanSout"));
    PanSout->setFrameShape(QFrame::StyledPanel);
    auto* sl = new QHBoxLayout(PanSout);
    sl->setContentsMargins(2, 1, 2, 1);
    // Each call appends to the row, so the order of the calls around the title puts one arrow on
    // its left and the other on its right.
    auto sipka = [this, sl](QToolButton*& b, const char* jmeno, const QString& text, const QString& hint) {
        b = new QToolButton(PanSout);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setText(text);
        b->setToolTip(hint);
        b->setVisible(false);
        sl->addWidget(b);
    };
    sipka(BPred, "BPred", QStringLiteral("<"), QStringLiteral("Předchozí zápas týmu"));
    LPanSout = new QLabel(PanSout);
    LPanSout->setObjectName(QStringLiteral("LPanSout"));
    LPanSout->setAlignment(Qt::AlignCenter);
    QFont tucne = LPanSout->font();
    tucne.setBold(true);
    LPanSout->setFont(tucne);
    sl->addWidget(LPanSout, 1);
    sipka(BDal, "BDal", QStringLiteral(">"), QStringLiteral("Následující zápas týmu"));
    lay->addWidget(PanSout);

    PVysledek = new QFrame(this);
    PVysledek->setObjectName(QStringLiteral("PVysledek"));
    auto* vl = new QVBoxLayout(PVysledek);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(2);
    Hor = new QFrame(PVysledek);
    Hor->setObjectName(QStringLiteral("Hor"));
    auto* hl = new QVBoxLayout(Hor);
    hl->setContentsMargins(2, 0, 2, 0);
    hl->setSpacing(2);
    vl->addWidget(Hor);

    // This frame has no layout of its own; PHodnResize places the labels by hand.
    PHodn = new QFrame(Hor);
    PHodn->setObjectName(QStringLiteral("PHodn"));
    PHodn->setFixedHeight(1);
    for (size_t i = 0; i < LL.size(); ++i) {
        auto* l = new QLabel(PHodn);
        l->setObjectName(QStringLiteral("LL%1").arg(i + 1));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setLineWidth(2);
        l->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint the window colour that ukazDlazdice sets in its
        // palette.
        l->setAutoFillBackground(true);
        l->setVisible(false);
        LL[i] = l;
    }
    hl->addWidget(PHodn);

    Soup = new QLabel(Hor);
    Soup->setObjectName(QStringLiteral("Soup"));
    Soup->setAlignment(Qt::AlignCenter);
    Soup->setWordWrap(true);
    Soup->setVisible(false);
    hl->addWidget(Soup);

    PZadani = new QFrame(Hor);
    PZadani->setObjectName(QStringLiteral("PZadani"));
    auto* zl = new QHBoxLayout(PZadani);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->addStretch(1);
    auto skore = [this, zl](QSpinBox*& s, const char* jmeno) {
        s = new QSpinBox(PZadani);
        s->setObjectName(QString::fromLatin1(jmeno));
        s->setRange(0, 1000);
        s->setSpecialValueText(QString());
        zl->addWidget(s);
    };
    skore(GD, "GD");
    DV = new QLabel(QStringLiteral(": "), PZadani);
    DV->setObjectName(QStringLiteral("DV"));
    zl->addWidget(DV);
    skore(GH, "GH");
    TL = new QPushButton(QStringLiteral("OK"), PZadani);
    TL->setObjectName(QStringLiteral("TL"));
    TL->setAutoDefault(false);
    zl->addWidget(TL);
    Tl1 = new QPushButton(QStringLiteral("..."), PZadani);
    Tl1->setObjectName(QStringLiteral("Tl1"));
    Tl1->setAutoDefault(false);
    Tl1->setVisible(false);
    zl->addWidget(Tl1);
    PP = new QCheckBox(QStringLiteral("Dogrywka"), PZadani);
    PP->setObjectName(QStringLiteral("PP"));
    zl->addWidget(PP);
    zl->addStretch(1);
    hl->addWidget(PZadani);

    LHrac = new QTreeWidget(Hor);
    LHrac->setObjectName(QStringLiteral("LHrac"));
    LHrac->setRootIsDecorated(false);
    LHrac->setColumnCount(6);
    LHrac->setUniformRowHeights(true);
    LHrac->header()->setStretchLastSection(false);
    LHrac->setHeaderLabels({QString(), QString(), QString(), QString(), QString(), QString()});
    LHrac->setVisible(false);
    hl->addWidget(LHrac);

    StrelciVse = new QListWidget(Hor);
    StrelciVse->setObjectName(QStringLiteral("StrelciVse"));
    // The list does not take ownership of a delegate, so the delegate is given the list as parent
    // to be deleted with it.
    StrelciVse->setItemDelegate(new StrelciVseDelegate(StrelciVse));
    StrelciVse->setContextMenuPolicy(Qt::CustomContextMenu);
    StrelciVse->setVisible(false);
    hl->addWidget(StrelciVse);
    MK = new QMenu(this);
    MK->setObjectName(QStringLiteral("MK"));
    MKarty = MK->addAction(QStringLiteral("Ukazovat karty u gólů"));
    MKarty->setObjectName(QStringLiteral("MKarty"));
    MKarty->setCheckable(true);
    MKarty->setChecked(true);
    // The signal comes only under the custom context menu policy set above, and its point is in
    // viewport coordinates, hence the mapping through the viewport.
    connect(StrelciVse, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MK->popup(StrelciVse->viewport()->mapToGlobal(p)); });

    PanSes = new QFrame(PVysledek);
    PanSes->setObjectName(QStringLiteral("PanSes"));
    auto* pl = new QVBoxLayout(PanSes);
    pl->setContentsMargins(0, 0, 0, 0);
    Scroll = new QScrollArea(PanSes);
    Scroll->setObjectName(QStringLiteral("Scroll"));
    Scroll->setWidgetResizable(true);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    Sestavy = new QPlainTextEdit;
    Sestavy->setObjectName(QStringLiteral("Sestavy"));
    Sestavy->setReadOnly(true);
    Scroll->setWidget(Sestavy);
    pl->addWidget(Scroll);
    PanSes->setVisible(false);
    vl->addWidget(PanSes);

    PDole = new QLabel(PVysledek);
    PDole->setObjectName(QStringLiteral("PDole"));
    PDole->setFrameShape(QFrame::StyledPanel);
    PDole->setWordWrap(true);
    PDole->setVisible(false);
    vl->addWidget(PDole);
    lay->addWidget(PVysledek);
}

// Reloads the pane for the match in Zapas and DomT. The match data is stored in the members before
// the odds and line-ups are handled, because those steps read Domaci and Hoste.
void TFViceKursu::VypisSestavu()
{
    if (Ses().Run.Closing)
        return;
    MJedna->setEnabled(!JednaSazkovka);
    MVsechny->setEnabled(JednaSazkovka);
    PoctyGolu = 0;
    PVysledek->setVisible(ZVysl->isChecked());
    PanKur->setVisible(ZKurs->isChecked());
    PPodKur->setVisible(PanKur->isVisible());
    PAnalyza->setVisible(ZAnal->isChecked());
    StrelciVse->setToolTip(QString());
    Sestavy->clear();

    // If the match is not found, only the steps above have taken effect: panel visibility, menu
    // state, goal count, tooltip and line-up text. The lists, tiles and stored match fields still
    // belong to the previous match.
    const TSestavaZapasu v = NactiSestavu(Ses(), Zapas, DomT);
    if (!v.Nalezen)
        return;   // in neither match table: the pane stays as it was
    LHrac->clear();
    StrelciVse->clear();
    ukazDlazdice(v);

    Datum = v.Datum;
    KodSouteze = v.Soutez;
    Domaci = v.Domaci;
    Hoste = v.Hoste;
    SkD = v.SkD;
    SkH = v.SkH;
    PProdl = v.PProdl;
    Kolo = v.Kolo;
    Odehrano = v.Odehrano;
    setCaption(v.Caption);

    // The odds: in the one-bookmaker window when this one shows one bookmaker.
    const int typ = doleTag() != 0 ? doleTag() : 1;
    // The number check keeps the shared window from forwarding to itself; it loads its own odds in
    // the other branch.
    if (JednaSazkovka && cislo_ != JednaKancelarFormNumber) {
        if (auto* w = dynamic_cast<TFViceKursu*>(EnsureForm(JednaKancelarFormNumber))) {
            if (!w->isVisible())
                w->Show();
            w->TXT = Domaci + QStringLiteral(" - ") + Hoste;
            w->NactiZapas(Zapas, DomT);
        }
    } else {
        NactiZapas(Zapas, DomT);
    }
    // typ is the value of doleTag, with 1 standing in for zero.
    ZobrazAnalyzu(Zapas, typ, DomT);
    LPanSout->setText(v.Titulek);

    ukazSestavu(v);
    WTipy->setText(v.WTipy);
    ZVyslClick();
}

// Fills as many labels as there are tiles, up to the size of LL; further tiles are dropped. All
// labels are hidden first so that none remain from a match with more tiles.
void TFViceKursu::ukazDlazdice(const TSestavaZapasu& v)
{
    for (QLabel* l : LL)
        l->setVisible(false);
    if (v.Dlazdice.empty()) {
        PHodn->setVisible(false);
        PHodn->setFixedHeight(1);
        PanSout->setVisible(true);
        return;
    }
    PHodn->setVisible(true);
    const size_t n = std::min(v.Dlazdice.size(), LL.size());
    int vyska = 0;
    for (size_t i = 0; i < n; ++i) {
        const TDlazdice& t = v.Dlazdice[i];
        QLabel* l = LL[i];
        l->setText(t.text());
        QPalette p = l->palette();
        const QColor pozadi = t.Barva_ == TDlazdice::Zluta ? QColor(Qt::yellow)
                              : t.Barva_ == TDlazdice::Cervena ? QColor(Qt::red) : QColor(Qt::white);
        p.setColor(QPalette::Window, pozadi);
        // The raised frame is drawn with the light and dark roles, so they are derived from the
        // tile colour to make the edge match it.
        p.setColor(QPalette::Light, pozadi.lighter(130));
        p.setColor(QPalette::Dark, pozadi.darker(130));
        p.setColor(QPalette::WindowText, t.Barva_ == TDlazdice::Cervena ? QColor(Qt::white) : QColor(Qt::black));
        l->setPalette(p);
        l->adjustSize();
        l->resize(l->sizeHint().width() + 8, l->sizeHint().height() + 4);
        vyska = std::max(vyska, l->height());
        l->setVisible(true);
    }
    // The fixed height also sets the maximum height, which PVysledekResize reads. The labels must
    // be sized and shown before PHodnResize, which uses their widths and skips hidden ones.
    PHodn->setFixedHeight(vyska);
    PHodnResize();
}

// Centres the shown tiles as one block. Widths 60, 80 and 40 in a frame of 400 leave 220, so they
// start at 110, 170 and 250. If they do not fit, they start at 0 and run past the right edge.
void TFViceKursu::PHodnResize()
{
    int soucet = 0;
    std::vector<QLabel*> videt;
    for (QLabel* l : LL) {
        // isHidden looks at the label's own flag, so the placing also works while the window is
        // not yet on screen, when isVisible would be false.
        if (!l->isHidden()) {
            videt.push_back(l);
            soucet += l->width();
        }
    }
    int x = soucet < PHodn->width() ? (PHodn->width() - soucet) / 2 : 0;
    for (QLabel* l : videt) {
        l->move(x, 0);
        x += l->width();
    }
}

// Fills each section and sets its visibility, and only then calls vysky, because the heights
// depend on both.
void TFViceKursu::ukazSestavu(const TSestavaZapasu& v)
{
    // Player statistics.
    if (v.Hraci.Hracu == 0) {
        LHrac->setVisible(false);
    } else {
        QStringList hlavicka{QString()};
        hlavicka << v.Hraci.Sekce;
        // Padded to six labels so that headings from a previous match with more sections are
        // overwritten.
        while (hlavicka.size() < 6)
            hlavicka << QString();
        LHrac->setHeaderLabels(hlavicka);
        LHrac->setColumnWidth(0, 120);
        for (int c = 1; c < 6; ++c) {
            // Column 0 is the row's first field, so column c belongs to section c - 1. With three
            // sections, columns 1 to 3 are shown and 4 and 5 hidden. The check also guards the
            // index on the next line.
            const bool ma = c <= v.Hraci.Sekce.size();
            const bool procenta = ma && v.Hraci.Sekce[c - 1] == QLatin1String("%");
            LHrac->setColumnWidth(c, ma ? (procenta ? 46 : 54) : 0);
            LHrac->setColumnHidden(c, !ma);
            LHrac->headerItem()->setTextAlignment(c, Qt::AlignRight);
        }
        for (const QString& r : v.Hraci.Radky) {
            auto* item = new QTreeWidgetItem(r.split(QLatin1Char('@')));
            for (int c = 1; c < 6; ++c)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            // Keeps the whole unsplit row with the item.
            item->setData(0, Qt::UserRole, r);
            LHrac->addTopLevelItem(item);
        }
        const int radek = std::max({16, LHrac->fontMetrics().height() + 2, LHrac->sizeHintForRow(0)});
        // The height is for one row more than Hracu, plus header and frame. Five players with rows
        // of 18, a header of 20 and a frame of 1 give 108 + 20 + 3 + 2 = 133.
        LHrac->setFixedHeight(radek * (v.Hraci.Hracu + 1) + LHrac->header()->sizeHint().height() + 3 +
                              2 * LHrac->frameWidth());
        LHrac->setVisible(true);
    }

    // Line-ups through the match entry's filler.
    // The match entry fills line-ups and goal events; it is made only when they are shown.
    auto* zadani = v.Sestavy || v.Strelci ? EnsureFormAs<TFormZadaniZapOkno>(FormZadaniZapFormNumber) : nullptr;
    if (v.Sestavy && zadani) {
        const bool obr = v.Obraceno;
        // For a reversed match only the two team codes change places; the names are passed in the
        // same order.
        zadani->UkazSestavu(Sestavy, Domaci, Hoste, Zapas, obr ? v.KodHos : v.KodDom, obr ? v.KodDom : v.KodHos);
        // A text of three lines or fewer does not count as line-ups, and the pane stays hidden.
        PanSes->setVisible(Sestavy->document()->blockCount() > 3);
    } else {
        PanSes->setVisible(false);
    }

    PDole->setText(v.PDole);
    PDole->setVisible(!v.PDole.isEmpty());

    // The goal list excludes the score entry and the Soup text: showing one side hides the other.
    if (v.Strelci) {
        StrelciVse->setVisible(true);
        if (zadani)
            zadani->ZobrazVsechnyStrelce(StrelciVse, Zapas, v.Sport, v.SkH, v.SkD);
        PZadani->setVisible(false);
        Soup->setVisible(false);
        Soup->clear();
    } else {
        StrelciVse->setVisible(false);
        PZadani->setVisible(v.Zadani);
        if (v.Zadani) {
            // Resets both boxes so that a score typed for the previous match does not carry over.
            GD->clear();
            GH->clear();
            GD->setValue(0);
            GH->setValue(0);
        }
        PP->setVisible(v.Zadani && v.Prodlouzeni);
        Tl1->setVisible(false);
        Soup->setText(v.Soup);
        Soup->setVisible(!v.Soup.isEmpty());
    }
    vysky();
}

void TFViceKursu::vysky()
{
    if (!StrelciVse->isHidden()) {
        // An empty list has no row to measure and the hint is negative, so 16 is used; the height
        // is then just 5.
        const int radek = StrelciVse->sizeHintForRow(0) > 0 ? StrelciVse->sizeHintForRow(0) : 16;
        StrelciVse->setFixedHeight(StrelciVse->count() * radek + 5);
    }
    if (!PanSes->isHidden())
        PanSes->setFixedHeight(std::min(15 * Sestavy->document()->blockCount() + 6, 200));
    PVysledekResize();
}

// Sets the pane's height from the parts now shown, so it must run after any change in their
// visibility or height.
void TFViceKursu::PVysledekResize()
{
    auto vyska = [](const QWidget* w) {
        if (w->isHidden())
            return 0;
        // QWIDGETSIZE_MAX is Qt's default for no limit, so a smaller maximum means a height was
        // fixed and is used; otherwise the size hint decides.
        return w->maximumHeight() < QWIDGETSIZE_MAX ? w->maximumHeight() : std::max(0, w->sizeHint().height());
    };
    auto* horLay = Hor->layout();
    int hor = 0, videt = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{PHodn, StrelciVse, LHrac, Soup, PZadani}) {
        hor += vyska(w);
        videt += w->isHidden() ? 0 : 1;
    }
    // Spacing lies only between shown parts; the clamp avoids a negative value when none is shown.
    // Heights 24 and 20 with spacing 2 give 46, and Hor becomes 50.
    hor += std::max(0, videt - 1) * horLay->spacing();
    Hor->setFixedHeight(hor + 4);
    int cela = hor + 4;
    // Hor always comes first, so each shown part below it adds one spacing. With Hor at 50 and
    // PanSes at 200, the sum is 252 and the pane gets 256.
    for (QWidget* w : std::initializer_list<QWidget*>{PanSes, PDole})
        cela += vyska(w) + (w->isHidden() ? 0 : PVysledek->layout()->spacing());
    PVysledek->setFixedHeight(cela + 4);
}
