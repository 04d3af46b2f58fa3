// The form registry: created-form marks, factories that make one window, centring.
#include "ui/FormRegistry.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// CreatedForms keeps one bit for each form: number n is bit n % 8 of byte n / 8. Form 8 is the
// lowest bit of byte 1, and 167 is the highest bit of byte 20, hence 0x80.
TEST(FormRegistry, MarksNumbersZeroTo167)
{
    CreatedForms.fill(0);
    OznacFormular(8);
    EXPECT_EQ(CreatedForms[1], 0x01);
    EXPECT_TRUE(FormularVytvoren(8));
    EXPECT_FALSE(FormularNevytvoren(8));
    OznacFormular(167);
    OdznacFormular(0);
    EXPECT_EQ(CreatedForms[20], 0x80);
    EXPECT_TRUE(FormularVytvoren(167));
    OdznacFormular(8);
    EXPECT_TRUE(FormularNevytvoren(8));
    EXPECT_EQ(CreatedForms[1], 0);

    // Numbers outside 0 to 167 must not touch the array; asking about them answers not created.
    const auto before = CreatedForms;
    OznacFormular(200);
    OznacFormular(-1);
    EXPECT_EQ(CreatedForms, before);
    EXPECT_TRUE(FormularNevytvoren(200));
    EXPECT_FALSE(FormularVytvoren(200));
    EXPECT_FALSE(FormularVytvoren(168));
    CreatedForms.fill(0);
}

TEST(FormRegistry, FactoriesMakeOneWindowAndForgetAFreedOne)
{
    CreatedForms.fill(0);
    int made = 0;
    EXPECT_EQ(EnsureForm(30), nullptr);  // nothing registered: nothing made, nothing marked
    EXPECT_FALSE(FormularVytvoren(30));
    // Registering makes no window yet; the first EnsureForm does, and later calls return the same
    // one.
    RegisterFormFactory(30, [&made] { ++made; return new QWidget; });
    EXPECT_TRUE(FormFactoryRegistered(30));
    EXPECT_EQ(ExistingForm(30), nullptr);

    QWidget* w = EnsureForm(30);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(EnsureForm(30), w);
    EXPECT_EQ(ExistingFormAs<QWidget>(30), w);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(FormularVytvoren(30));

    // Deleting the window clears its mark and the remembered pointer, so the next EnsureForm makes
    // a second window.
    delete w;
    EXPECT_FALSE(FormularVytvoren(30));
    EXPECT_EQ(ExistingForm(30), nullptr);
    QWidget* again = EnsureForm(30);
    EXPECT_EQ(made, 2);
    delete again;

    // An empty function removes the factory, which holds a reference to the local counter and must
    // not outlive this test.
    RegisterFormFactory(30, {});
    EXPECT_FALSE(FormFactoryRegistered(30));
    EXPECT_EQ(EnsureForm(500), nullptr);
    CreatedForms.fill(0);
}

TEST(FormRegistry, CenterFormOnScreen)
{
    QWidget w;
    w.resize(201, 101);
    CenterFormOnScreen(&w);
    const QRect s = w.screen()->geometry();
    // Both halves are cut to whole pixels separately, and the frame counts in the size, so the
    // formula has to stay in this form.
    EXPECT_EQ(w.x(), s.left() + s.width() / 2 - w.frameGeometry().width() / 2);
    EXPECT_EQ(w.y(), s.top() + s.height() / 2 - w.frameGeometry().height() / 2);
}

}  // namespace
