/*
 * Tests the about box and the link labels it uses. One box serves two purposes: as a splash it has
 * no OK button and hides on a click, and from the about command it runs as a modal dialog closed
 * by OK. Links go through the global UrlOpener, which the tests replace with a recorder and then
 * put back, so no browser or mail program starts.
 */
#include "ui/shell/OProgr.h"
#include "ui/common/VerView.h"

#include "ui/common/UrlLblU.h"
#include "store/WebText.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "ui/common/WebText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Delivers a press and a release straight to the widget, so no real pointer is needed. The release
// reports no button held, because Qt gives the state after the event.
void click(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

TEST(AboutBoxTest, SplashHidesOnAClickAndTheAboutCommandShowsOk)
{
    TAboutBox box;
    // The box registers itself in the global pointer when it is constructed.
    EXPECT_EQ(AboutBox, &box);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("O programie"));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_LT(box.windowOpacity(), 1.0);
    // The version comes from the program's version block through the version label.
    auto* verze = qobject_cast<TVersionView*>(box.findChild<QLabel*>(QStringLiteral("VVerze")));
    // The cast gives null when the label is missing or of another type, so the test stops here
    // before using it.
    ASSERT_NE(verze, nullptr);
    EXPECT_EQ(verze->InfoCategory(), TInfoCategory::icVersion);
    EXPECT_EQ(verze->text(), QStringLiteral("Verze ") + QLatin1String(ProgramVersion));

    box.UkazUvodni();
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.BOK->isVisible());
    click(box.ProductName);
    EXPECT_FALSE(box.isVisible());
    box.UkazUvodni();
    click(box.ProgramIcon);
    EXPECT_FALSE(box.isVisible());

    DialogResponder responder;
    bool okShown = false;
    // UkazOProgramu returns only after the dialog has closed, so the button's visibility has to be
    // noted from inside the modal run, before the click that ends it.
    responder.expectModal([&](QWidget*) {
        okShown = box.BOK->isVisible();
        box.BOK->click();
        return 0;
    });
    box.UkazOProgramu();
    EXPECT_TRUE(okShown);
    EXPECT_FALSE(box.isVisible());
}

TEST(AboutBoxTest, LinksOpenTheMakersPagesThroughTheOpener)
{
    const auto saved = UrlOpener;
    QList<QUrl> opened;
    UrlOpener = [&](const QUrl& url) {
        opened.append(url);
        return true;
    };
    TAboutBox box;
    // Emits the signal that a label sends when its link is clicked. The order here must match the
    // expected list below.
    for (TUrlLabel* link : {box.UrlInfo, box.UrlAktualizace, box.UrlNovinky, box.UrlEmail})
        emit link->linkActivated(link->Url());
    // The replacement refers to a local list, so it must not stay installed after the test.
    UrlOpener = saved;
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QLatin1String(AboutInfoUrl)), QUrl(QLatin1String(AboutUpdateInfoUrl)),
                                   QUrl(QLatin1String(AboutNewsUrl)), QUrl(QLatin1String(AboutEmail))}));
}

TEST(UrlLabelTest, RefusesAnythingButWebAndMailAddresses)
{
    const auto saved = UrlOpener;
    int opened = 0;
    // The opener reports success on each call, so a false from Click can come only from the
    // label's own refusal.
    UrlOpener = [&](const QUrl&) { return ++opened > 0; };
    TUrlLabel good(QStringLiteral("Zondal"), QStringLiteral("https://www.zondal.cz/"));
    TUrlLabel bad(QStringLiteral("Program"), QStringLiteral("file:///usr/bin/xterm"));
    EXPECT_TRUE(good.Click());
    EXPECT_FALSE(bad.Click());
    UrlOpener = saved;
    // One call in total: the file address was stopped before it reached the opener.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(good.text().contains(QStringLiteral("Zondal")));
}

}  // namespace
