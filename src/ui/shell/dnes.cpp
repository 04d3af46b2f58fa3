/*
 * Lays out the day summary as four framed groups of captions and figures and keeps the window on
 * the screen when it is shown. The group builder creates the figure labels and stores them in the
 * public members, through which they are filled later. Closing the window reports back to the
 * ticket list window through NastavBDnes.
 */
#include "ui/shell/dnes.h"

#include "domain/tickets/TicketEvaluation.h"
#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "ui/tickets/TicketWindows.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

QString FormatPenezDne(double castka)
{
    return CastkaSouctu(castka);
}

QRect UmisteniDnesni(const QRect& geometrie, int minimalniSirka, const QRect& obrazovka)
{
    QRect r = geometrie;
    // The width is settled first because the correction at the right edge subtracts it. On a
    // screen 1920 wide with a minimum of 130, a left edge at 1915 is beyond 1910 and moves to 1920
    // - 130 = 1790, while one at -50 moves to 0.
    r.setWidth(std::max(95, minimalniSirka));
    int left = std::max(r.left(), obrazovka.left());
    int top = std::max(r.top(), obrazovka.top());
    if (left > obrazovka.left() + obrazovka.width() - 10)
        left = obrazovka.left() + obrazovka.width() - r.width();
    if (top > obrazovka.top() + obrazovka.height() - 10)
        top = obrazovka.top() + obrazovka.height() - r.height();
    r.moveTo(left, top);
    return r;
}

TDnesni::TDnesni(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Dnesni"));
    setCaption(QStringLiteral("Dzisiaj"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // Never narrower than its captions and figures need, nor than the minimum width.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // In a vertical layout a strut sets a minimum width, not a height.
    layout->addStrut(MinimalniSirka);
    // Builds one group. The two lists are walked in step, so popisy needs a caption for each entry
    // of radky; each QLabel** is the address of the member that receives the new label.
    auto skupina = [this, layout](std::initializer_list<std::pair<const char*, QLabel**>> radky,
                                  std::initializer_list<QString> popisy) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setVerticalSpacing(0);
        auto popis = popisy.begin();
        int row = 0;
        for (const auto& [name, label] : radky) {
            auto* caption = new QLabel(*popis++, frame);
            // The first row names the group, so its caption is bold.
            if (row == 0) {
                QFont bold = caption->font();
                bold.setBold(true);
                caption->setFont(bold);
            }
            *label = new QLabel(QStringLiteral("0"), frame);
            (*label)->setObjectName(QLatin1String(name));
            (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(caption, row, 0);
            grid->addWidget(*label, row, 1);
            ++row;
        }
        layout->addWidget(frame);
    };
    skupina({{"Tiketu", &Tiketu}, {"TiketuVyslo", &TiketuVyslo}, {"TiketuNevyslo", &TiketuNevyslo},
             {"TiketuZbyva", &TiketuZbyva}},
            {QStringLiteral("Kuponów :"), QStringLiteral("OK:"), QStringLiteral("KO:"),
             QStringLiteral("Pozostało :")});
    skupina({{"Tipu", &Tipu}, {"TipuVyslo", &TipuVyslo}, {"TipuNevyslo", &TipuNevyslo},
             {"TipuZbyva", &TipuZbyva}},
            {QStringLiteral("Typów :"), QStringLiteral("OK:"), QStringLiteral("KO:"),
             QStringLiteral("Pozostało :")});
    skupina({{"Vsazeno", &Vsazeno}, {"ZbyvaKC", &ZbyvaKC}},
            {QStringLiteral("Włożono :"), QStringLiteral("Pozostało :")});
    skupina({{"Vyhra", &Vyhra}, {"Zisk", &Zisk}},
            {QStringLiteral("Wygrana :"), QStringLiteral("Zysk :")});
    // The builder writes a plain "0" everywhere; amounts start in the money format instead.
    for (QLabel* money : {Vsazeno, ZbyvaKC, Vyhra, Zisk})
        money->setText(FormatPenezDne(0));
    // Comes after the last text is set, so that the size fits the contents.
    adjustSize();
    FormCreate();
}

void TDnesni::FormShow()
{
    // With no screen at all the window stays where it is.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // The layout's size constraint keeps minimumWidth() at what the captions and figures need, so
    // longer amounts widen the window.
    setGeometry(UmisteniDnesni(geometry(), minimumWidth(), s->geometry()));
}

void TDnesni::FormClose(TCloseAction& action)
{
    // The list window may not exist, and then there is nothing to tell.
    if (auto* seznam = ExistingFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber))
        seznam->NastavBDnes(false);
}
