/*
 * Keeps the rows of one match list and paints them. The model holds a flat vector that is replaced
 * as a whole, and it gives out pointers into it. For each row the delegate asks its owner for a
 * fresh context and lets VzhledRadku choose texts and colours, so the painting itself only
 * measures, places and clips. The delegate draws nothing for a view whose model is not a
 * TModelZapasu.
 */
#include "ui/tips/TipSeznamy.h"

#include <algorithm>

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/ATPPoradi.h"
#include "domain/tips/TipLos.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"

#include <QDate>
#include <QPainter>
#include <cmath>

namespace {

// The number holds red in its lowest byte: 0x0000FF gives red 255 with no green or blue. The row's
// own colours may be negative, meaning none, and paint tests them before calling this.
QColor barva(int c)
{
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

}  // namespace

// ---------------------------------------------------------------- model and delegate

void TModelZapasu::Nastav(std::vector<TRadekZapasu> radky)
{
    // A reset makes the views drop their current row and selection, so the caller has to set the
    // current row again. Pointers obtained from Radek are invalid afterwards.
    beginResetModel();
    radky_ = std::move(radky);
    endResetModel();
}

const TRadekZapasu* TModelZapasu::Radek(int i) const
{
    // Null for an index outside the rows, such as the -1 of a view without a current row. The
    // pointer is good only until the next Nastav.
    return i >= 0 && size_t(i) < radky_.size() ? &radky_[size_t(i)] : nullptr;
}

int TModelZapasu::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(radky_.size());
}

QVariant TModelZapasu::data(const QModelIndex& index, int role) const
{
    const TRadekZapasu* r = Radek(index.row());
    if (!r)
        return {};
    // Only the match code is offered. The delegate takes the whole row through Radek, so no
    // display text is needed.
    if (role == Qt::UserRole)
        return r->KodZapasu;
    return {};
}

TZapasyDelegate::TZapasyDelegate(std::function<TKontextSeznamu()> kontext, QObject* parent)
    : QStyledItemDelegate(parent), kontext_(std::move(kontext))
{
}

QSize TZapasyDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The fixed height lets the lists use uniform item sizes.
    return {option.rect.width(), 18};
}

void TZapasyDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const TModelZapasu*>(index.model());
    const TRadekZapasu* r = model ? model->Radek(index.row()) : nullptr;
    if (!r)
        return;
    // Taken anew for each row, so a changed team, criterion or option shows at the next repaint
    // without telling the delegate.
    const TKontextSeznamu k = kontext_();
    if (!k.Zdroje)
        return;
    const bool vybrany = option.state & QStyle::State_Selected;
    const TVzhledRadku v = VzhledRadku(Ses(), *r, k, vybrany);
    const QRect R = option.rect;
    p->save();
    QColor pozadi = option.palette.base().color(), text = option.palette.text().color();
    if (vybrany) {
        pozadi = QColor(165, 185, 217);
        text = Qt::black;
    }
    // An ordinary selected row keeps the selection colours. Headings and rows marked by a
    // criterion keep their own even when selected, so the mark is not lost.
    if (v.Pozadi >= 0 && !(vybrany && !v.Nadpis && !v.Kriterium))
        pozadi = barva(v.Pozadi);
    if (v.Barva >= 0 && !(vybrany && !v.Nadpis && !v.Kriterium))
        text = barva(v.Barva);
    p->fillRect(R, pozadi);
    QFont f = option.font;
    f.setBold(v.Tucne);
    f.setItalic(v.Kurziva);
    p->setFont(f);
    // The style colour applies to date, round, teams and score; the odds and tips further down go
    // back to the row's text colour.
    p->setPen(v.BarvaStylu >= 0 ? barva(v.BarvaStylu) : text);
    const QFontMetrics fm(f);
    if (v.Nadpis) {
        p->setPen(text);
        p->drawText(QRect(R.left(), R.top() + 2, R.width(), R.height() - 2), Qt::AlignHCenter | Qt::AlignTop, v.Text);
        p->restore();
        return;
    }
    const QFontMetrics fmN(option.font);
    const int L = R.left() + 7;
    // Date and round are measured bold: a won match's row is bold and must not lose a digit.
    QFont tucne = option.font;
    tucne.setBold(true);
    const QFontMetrics fmT(tucne);
    int DW = fmT.horizontalAdvance(Ses().Settings.Rok2C ? QStringLiteral("31.12.00") : QStringLiteral("31.12.2000")) + 5;
    const int koloW = fmT.horizontalAdvance(QStringLiteral("Osmf."));
    int TW = 0;
    // Room for two tip columns. The mutual list gets double-width ones, the other lists get more
    // only when the forecast is shown with the tips.
    if (k.ZTipy) {
        TW = (fmN.horizontalAdvance(QStringLiteral("10")) + 4) * 2;
        if (k.Seznam == TSeznam::MSpolu)
            TW = (fmN.horizontalAdvance(QStringLiteral("10")) + 8) * 4;
        else if (Ses().Settings.TipyIPrognoza)
            TW += fmN.horizontalAdvance(k.Seznam == TSeznam::MHos ? QStringLiteral("(-120)") : QStringLiteral(" (-120)"));
    }
    const int SW = fmN.horizontalAdvance(k.JsouTuSety ? QStringLiteral("6-6 6-6 6-6 6-6 6-6 6-6 6----- ")
                                                      : QStringLiteral("8888:8888"));
    int OW = 0;
    if (Ses().Settings.TipKursy)
        OW = !Ses().Settings.Tip3Kursy ? fmN.horizontalAdvance(QStringLiteral("12,00"))
                                       : (k.JsouTuSety ? 2 : 3) * fmN.horizontalAdvance(QStringLiteral("12,00-"));
    const int y = R.top() + 2, h = R.height() - 2;
    // Draws a text clipped to the span from od to po, so a long name cannot run over its
    // neighbours. The max keeps the span from going negative in a narrow list.
    auto kresli = [&](int x, int od, int po, const QString& t) {
        p->save();
        p->setClipRect(QRect(od, R.top(), std::max(0, po - od), R.height()));
        p->drawText(QPoint(x, y + fm.ascent()), t);
        p->restore();
    };
    // Sports in sets show the round in place of the date. The others right-align the date and add
    // a round column, which moves the start of the teams.
    if (k.JsouTuSety) {
        kresli(L + 2, L, L + DW, v.Poznamka + v.Kolo);
    } else {
        const QString d = v.Poznamka + v.Datum;
        kresli(L + DW - fm.horizontalAdvance(d) - 5, L, L + DW, d);
        kresli(L + DW + koloW - fm.horizontalAdvance(v.Kolo), L + DW, L + DW + koloW, v.Kolo);
        DW += koloW;
    }
    const int tymyPo = R.right() - SW - TW - OW + 15;
    // In a single team's list home matches start at the left and away matches end at the right, so
    // the side can be seen at a glance.
    if (v.TymDoma || k.Seznam == TSeznam::MSpolu || k.Seznam == TSeznam::MSoup)
        kresli(L + DW + 2, L + DW, tymyPo, v.Tymy);
    else
        kresli(std::max(L + DW, R.right() - TW - SW - OW - fm.horizontalAdvance(v.Tymy) - 6), L + DW, tymyPo, v.Tymy);
    kresli(R.right() - TW - OW - 3 - SW / 2 - fm.horizontalAdvance(v.Skore) / 2, L, R.right(), v.Skore);
    QFont normal = option.font;
    p->setPen(text);
    if (OW > 0) {
        const int X1 = R.right() - TW - OW - 2;
        // A third of the area each; only the home list of a sport in sets, which has no draw
        // odds, puts its second value in the middle.
        const int xs[3] = {X1, X1 + (k.JsouTuSety && k.Seznam == TSeznam::MDom ? OW / 2 : OW / 3),
                           X1 + (k.JsouTuSety ? OW / 2 : (OW / 3) * 2)};
        for (int i = 0; i < 3; ++i) {
            QFont fk = normal;
            fk.setBold(v.KurzTucne[i]);
            p->setFont(fk);
            kresli(xs[i], L, R.right(), v.Kurzy[i]);
        }
    }
    p->setFont(normal);
    if (TW > 0) {
        const QFontMetrics fn(normal);
        // State 1 paints the colours of a correct tip, state 2 those of a wrong one. Otherwise
        // vlastni chooses the list's plain text colour over the row's colour.
        auto tip = [&](const QString& t, int stav, int stred, int od, int po, bool vlastni) {
            QColor c = text;
            if (stav == 1) {
                p->fillRect(QRect(od, R.top(), po - od, R.height()), barva(Ses().Colours.PozadiSpravnehoTipu));
                c = barva(Ses().Colours.TxtSpravnehoTipu);
            } else if (stav == 2) {
                p->fillRect(QRect(od, R.top(), po - od, R.height()), barva(Ses().Colours.PozadiSpatnehoTipu));
                c = barva(Ses().Colours.TxtSpatnehoTipu);
            } else if (vlastni) {
                c = option.palette.text().color();
            }
            p->setPen(c);
            kresli(stred - fn.horizontalAdvance(t) / 2, od, po, t);
        };
        // With TW at 40 the first tip is centred 30 pixels from the right edge and the second 10
        // pixels from it.
        tip(v.Tip, v.TipStav, R.right() - TW / 2 - (TW / 2) / 2, R.right() - TW - 4, R.right() - TW / 2, false);
        tip(v.TipVy, v.TipVyStav, R.right() - (TW / 2) / 2, R.right() - TW / 2, R.right(), true);
    }
    Q_UNUSED(h);
    p->restore();
}
