// The live ticket: the live-score window reads its page every minute and marks the ticket's
// items as their matches go.
#include "ui/web/wwwin.h"

#include "domain/web/LiveTiket.h"
#include "platform/web/HtmlLines.h"
#include "platform/web/WebView.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/TicketWindows.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

// How fast News scrolls: one character per step.
constexpr int NewsKrokMs = 150;
constexpr int LiveInterval = 60000;

}  // namespace

void TWWWInfo::KontrolaTik()
{
    TWWWInfo* w = WebOkna(S_).LiveScoreWindow;
    if (!w || !w->isVisible())
        return;
    if (w != this) {
        w->KontrolaTik();
        return;
    }
    // The page stays in memory; a page that cannot be read is checked as an empty one, so the
    // checks go on while items are open.
    const bool livesport = S_.Settings.LiveTiket == 1;
    const zweb::ScriptResult html = livesport
        ? Zobraz->frameBodyHtml({QStringLiteral("livescoreContent")})
        : Zobraz->runScriptSync(QStringLiteral("document.body ? document.body.innerHTML : ''"));
    try {
        ZpracujLiveVysledky(html.ok ? html.value.toString() + u'\n' : QString());
    } catch (const std::exception& e) {
        qWarning("Live ticket: the check ended early: %s", e.what());
    }
}

void TWWWInfo::ZpracujLiveVysledky(const QString& Stranka)
{
    TWWWInfo* live = WebOkna(S_).LiveScoreWindow;
    if (!FormularVytvoren(SeznamTiketuFormNumber) || !live || !live->isVisible() || !S_.Data)
        return;
    auto* tikety = ExistingFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber);
    const bool zobrazujeLive = tikety && tikety->KodAktTiketu() == IDTiketu;

    AA->clear();
    NewsRadky.clear();
    News->clear();

    const int kolik = std::min<int>(KolikID, int(TikVyslo.size()) - 1);
    QList<TLivePolozka> polozky;
    for (int k = 1; k <= kolik; ++k)
        polozky.append({TikIDSS[k], TikIDs[k], TikChci[k], TikZobraz[k], TikZapTiket[k], TikVyslo[k]});
    NewsRadky = ZpracujLiveStranku(*S_.Data, S_.Settings.LiveTiket == 1, zweb::htmlLines(Stranka), polozky);
    for (int k = 1; k <= kolik; ++k)
        TikVyslo[k] = uint8_t(polozky[k - 1].Vyslo);
    ukazZpravyLive();

    if (zobrazujeLive) {
        try {
            tikety->SpoctiTiket(true);
        } catch (const std::exception& e) {
            qWarning("Live ticket: the ticket was not recomputed: %s", e.what());
        }
    }
    bool otevrena = false;
    for (int k = 1; k <= kolik; ++k)
        otevrena = otevrena || TikVyslo[k] < 100;
    if (otevrena) {
        Cas->setInterval(LiveInterval);
        Cas->start();
    }
}

bool TWWWInfo::NewsRoluje() const
{
    return newsRoluj_ && newsRoluj_->isActive();
}

void TWWWInfo::ukazZpravyLive()
{
    if (!newsRoluj_) {
        newsRoluj_ = new QTimer(this);
        newsRoluj_->setInterval(NewsKrokMs);
        connect(newsRoluj_, &QTimer::timeout, this, [this] {
            const QString t = News->text();
            if (t.size() > 1)
                News->setText(t.mid(1) + t.front());
        });
    }
    // The scrolling text takes the bar's width while it runs.
    const bool roluje = NewsRadky.size() > 3;
    if (auto* bar = qobject_cast<QBoxLayout*>(PanTiket->layout())) {
        bar->setStretchFactor(Panel2, roluje ? 0 : 1);
        bar->activate();
    }
    if (!roluje) {
        newsRoluj_->stop();
        News->clear();
        // A single message stands on the label's second line, beside the button.
        AA->setText(NewsRadky.size() == 1 ? u'\n' + NewsRadky.first() : NewsRadky.join(u'\n'));
        return;
    }
    News->setText(NewsRadky.join(QStringLiteral("   •   ")) + QStringLiteral("   •   "));
    newsRoluj_->start();
}
