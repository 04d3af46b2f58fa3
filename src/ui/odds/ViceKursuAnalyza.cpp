// The market analysis panel of the odds window.
#include "ui/odds/ViceKursu.h"

#include "domain/odds/ViceKursuAnalyza.h"
#include "store/Session.h"
#include "platform/ui/DoubleClick.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

// Builds the market analysis panel and fills it for one match. vytvorAnalyzu creates the labels,
// stores them in the window's members and appends the panel to the window's layout, so that layout
// must already be a QVBoxLayout. ZobrazAnalyzu then writes into those labels, which are null until
// the panel is built. It calculates nothing itself: AnalyzaZapasu returns the finished texts, a
// colour flag and a hint for the label of the highest odds.
void TFViceKursu::vytvorAnalyzu()
{
    PAnalyza = new QFrame(this);
    PAnalyza->setObjectName(QStringLiteral("PAnalyza"));
    PAnalyza->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(PAnalyza);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(1);
    // Takes the member pointer by reference, so one call creates the bold value label and stores
    // it in the window. The returned pointer lets the call stand directly inside addWidget.
    auto hodnota = [this](QLabel*& l, const char* jmeno, Qt::Alignment a) {
        l = new QLabel(PAnalyza);
        l->setObjectName(QString::fromLatin1(jmeno));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    };
    auto popisek = [this](const QString& text) { return new QLabel(text, PAnalyza); };
    // The table holds addresses of the member pointers, because the members are still null here
    // and the loop below fills them.
    const struct {
        const char* popis;
        QLabel** procent;
        const char* jmenoProcent;
        QLabel** popisOdchylky;
        const char* jmenoPopisu;
    } odchylky[] = {
        {"Kurs na faworyta > niż średnia o", &LMaxOdchylka, "LMaxOdchylka", &LKO, "LKO"},
        {"Kurs na outsidera > niż średnia o", &LMaxOdchylkaV, "LMaxOdchylkaV", &LKOV, "LKOV"},
        {"Największy wzrost pierwotn. kursu o", &LMaxOdchylkaHist, "LMaxOdchylkaHist", &LKMaxH, "LKMaxH"},
        {"Największy spadek pierwotn. kursu o", &LMinOdchylkaHist, "LMinOdchylkaHist", &LKMinH, "LKMinH"},
    };
    int r = 0;
    for (const auto& o : odchylky) {
        g->addWidget(popisek(QString::fromUtf8(o.popis)), r, 0);
        g->addWidget(hodnota(*o.procent, o.jmenoProcent, Qt::AlignRight), r, 1);
        *o.popisOdchylky = new QLabel(PAnalyza);
        (*o.popisOdchylky)->setObjectName(QString::fromLatin1(o.jmenoPopisu));
        g->addWidget(*o.popisOdchylky, r, 2);
        ++r;
    }
    const struct {
        const char* popis;
        QLabel** l;
        const char* jmeno;
    } linie[] = {
        {"Średnia kursów:", &LPrumKurs, "LPrumKurs"},
        {"Maksym. kursy:", &LMaxKursy, "LMaxKursy"},
        {"Minimalne kursy:", &LMinKursy, "LMinKursy"},
        {"Wypisane:", &LVypsano, "LVypsano"},
    };
    // Back to row 0: these four lines stand in columns 3 and 4 beside the four deviations, so row
    // 4 is the first free one for both halves.
    r = 0;
    for (const auto& l : linie) {
        g->addWidget(popisek(QString::fromUtf8(l.popis)), r, 3);
        g->addWidget(hodnota(*l.l, l.jmeno, l.l == &LVypsano ? Qt::AlignLeft : Qt::AlignHCenter), r, 4);
        ++r;
    }
    g->addWidget(popisek(QStringLiteral("Najwyższa linia kursów:")), 4, 0);
    g->addWidget(hodnota(LHlad1, "LHlad1", Qt::AlignLeft), 4, 1, 1, 2);
    g->addWidget(popisek(QStringLiteral("Najwyższe kursy:")), 4, 3);
    g->addWidget(hodnota(LHladVse, "LHladVse", Qt::AlignLeft), 4, 4);
    WTipy = new QLabel(PAnalyza);
    WTipy->setObjectName(QStringLiteral("WTipy"));
    WTipy->setToolTip(QStringLiteral("Počty tipů uživatelů Zondalu"));
    zui::OnDoubleClick(WTipy, [this] { WTipyDblClick(); });
    g->addWidget(WTipy, 5, 0, 1, 5);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(PAnalyza);
}

// Remembers the match, odds type and team in the window's fields before asking for the texts, so
// later commands work with the match shown here.
void TFViceKursu::ZobrazAnalyzu(int Kod, int TypKursu, int KodDom)
{
    Zapas = Kod;
    TedTyp = TypKursu;
    DomT = KodDom;
    const TAnalyzaTexty t = AnalyzaZapasu(Ses(), Kod, TypKursu, KodDom);
    // The pairs point into t, so t has to outlive the loop.
    const std::pair<QLabel*, const QString*> texty[] = {
        {LMaxOdchylka, &t.LMaxOdchylka}, {LKO, &t.LKO},
        {LMaxOdchylkaV, &t.LMaxOdchylkaV}, {LKOV, &t.LKOV},
        {LMaxOdchylkaHist, &t.LMaxOdchylkaHist}, {LKMaxH, &t.LKMaxH},
        {LMinOdchylkaHist, &t.LMinOdchylkaHist}, {LKMinH, &t.LKMinH},
        {LHlad1, &t.LHlad1}, {LHladVse, &t.LHladVse}, {LVypsano, &t.LVypsano},
        {LPrumKurs, &t.LPrumKurs}, {LMaxKursy, &t.LMaxKursy}, {LMinKursy, &t.LMinKursy}};
    for (const auto& [l, text] : texty)
        l->setText(*text);
    // The colour is set in both cases; otherwise red from one match would stay for the next.
    QPalette p = LHladVse->palette();
    p.setColor(QPalette::WindowText, t.LHladVseCervena ? QColor(Qt::red) : QColor(Qt::black));
    LHladVse->setPalette(p);
    LHladVse->setToolTip(t.LHladVseHint);
}
