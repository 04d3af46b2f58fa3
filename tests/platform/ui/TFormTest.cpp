/*
 * Checks the life of a form: creation, showing, the close query and close action, modal runs and
 * their results, placement and activation. A DialogResponder plays the user: a test sets the
 * expected message or modal run first, and a modal script gets the open window and returns a
 * result code, or mrNone to let the form's own result stand. One test takes the runner backend
 * away so that the form really execs, and a timer acts inside the loop. Counters in the test forms
 * show which handlers ran and how often.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TForm.h"
#include "support/DialogResponder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A form with a label and three buttons whose handlers count their runs. canClose and closeAction
// are the answers its close handlers give, so a test sets them before a close to have it accepted
// or refused.
class TZkusebni : public TForm {
public:
    QLabel* Label1;
    QPushButton* BitBtn1;
    QPushButton* BitBtnOK;
    QPushButton* BitBtnStorno;

    int created = 0, shown = 0, closeQueries = 0, closes = 0;
    bool canClose = true;
    TCloseAction closeAction = caHide;

    explicit TZkusebni(QWidget* parent = nullptr) : TForm(parent)
    {
        // The placement store gets this object name when no other is given, while the responder
        // reports a modal run under the class name TZkusebni.
        setObjectName("Zkusebni");
        setCaption("Zkušební okno");
        auto* layout = new QVBoxLayout(this);
        Label1 = new QLabel("Záznam 1", this);
        Label1->setObjectName("Label1");
        BitBtn1 = new QPushButton("Smazat", this);
        BitBtn1->setObjectName("BitBtn1");
        BitBtnOK = new QPushButton("OK", this);
        BitBtnOK->setObjectName("BitBtnOK");
        BitBtnStorno = new QPushButton("Storno", this);
        BitBtnStorno->setObjectName("BitBtnStorno");
        for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(BitBtn1),
                           static_cast<QWidget*>(BitBtnOK), static_cast<QWidget*>(BitBtnStorno)})
            layout->addWidget(w);
        connect(BitBtn1, &QPushButton::clicked, this, &TZkusebni::BitBtn1Click);
        // From here on a click on the button ends a modal run with this code; no click handler of
        // its own is connected.
        setButtonModalResult(BitBtnOK, mrOk);
        setButtonModalResult(BitBtnStorno, mrCancel);
        // Called last, when the controls exist. Virtual calls from a constructor stop at this
        // class, so an override in a class derived from this one would not run here.
        FormCreate();
    }

    void FormCreate() override { ++created; }
    void FormShow() override { ++shown; }
    // A false answer ends the attempt before FormClose, so closeQueries can run ahead of closes.
    void FormCloseQuery(bool& ok) override { ++closeQueries; ok = canClose; }
    // caNone keeps the window open, caHide hides it and caFree has it deleted later.
    void FormClose(TCloseAction& action) override { ++closes; action = closeAction; }

    void BitBtn1Click()
    {
        // Waits for the answer inside the click handler, so the label is already final when
        // click() returns. Only mrYes changes it.
        if (MessageDlg("Smazat?", mtConfirmation, {mbYes, mbNo}) == mrYes)
            Label1->setText("Smazáno");
    }
};

// Records the names it is asked for instead of keeping positions. Loading moves the window to a
// fixed point, which lets a test see that the load took effect.
class RecordingStore final : public PlacementStore {
public:
    void load(QWidget* w, const QString& name) override { loads.append(name); w->move(40, 30); }
    void save(const QWidget*, const QString& name) override { saves.append(name); }
    QStringList loads, saves;
};

// Delivers the key straight to the widget before returning, so neither keyboard focus nor an event
// loop is needed.
void pressEscape(QWidget* w)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &escape);
}

TEST(TForm, ButtonHandlerActsOnTheAnswer)
{
    struct Case { int answer; const char* label; };
    for (const Case c : {Case{mrYes, "Smazáno"}, Case{mrNo, "Záznam 1"}}) {
        DialogResponder responder;
        // Must come before the click, which opens the box and takes the answer in one go.
        responder.expectMessage("Smazat?", c.answer);
        TZkusebni form;
        form.Show();
        form.findChild<QPushButton*>("BitBtn1")->click();
        EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), QString::fromUtf8(c.label));
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages()[0].type, mtConfirmation);
        EXPECT_EQ(responder.messages()[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
    }
}

TEST(TForm, UnexpectedDialogFailsInsteadOfBlocking)
{
    DialogResponder responder;
    TZkusebni form;
    form.Show();
    // The macro passes only if the click raises exactly one non-fatal failure with this text, and
    // it keeps that failure from counting against the test.
    EXPECT_NONFATAL_FAILURE(form.BitBtn1->click(), "Unexpected message: \"Smazat?\"");
    EXPECT_EQ(form.Label1->text(), "Záznam 1");   // the safe answer deleted nothing
}

TEST(TForm, CreateRunsOnceAndShowOnEveryShow)
{
    TZkusebni form;
    EXPECT_EQ(form.created, 1);
    EXPECT_EQ(form.shown, 0);   // works unshown
    form.Show();
    // Without hiding in between, the second Show would find the window already visible.
    form.hide();
    form.Show();
    EXPECT_EQ(form.shown, 2);
    EXPECT_EQ(form.Caption(), "Zkušební okno");
    EXPECT_EQ(form.windowType(), Qt::Window);   // modeless: a plain top-level window
}

TEST(TForm, ShowModalReturnsTheScriptedResult)
{
    for (int scripted : {mrOk, mrCancel, mrYes, mrAbort}) {
        DialogResponder responder;
        TZkusebni form;
        bool visibleDuringRun = false, modalDuringRun = false;
        // The script runs while the form is open, so it notes the state here; after ShowModal
        // returns, both flags are false again.
        responder.expectModal([&](QWidget* w) {
            // A window of another class gives null, and both flags then stay false.
            auto* f = dynamic_cast<TZkusebni*>(w);
            visibleDuringRun = f && f->isVisible();
            modalDuringRun = f && f->Modal() && f->isModal();
            return scripted;
        });
        EXPECT_EQ(form.ShowModal(), scripted);
        EXPECT_EQ(form.ModalResult(), scripted);
        EXPECT_TRUE(visibleDuringRun);
        EXPECT_TRUE(modalDuringRun);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.Modal());
        EXPECT_EQ(form.shown, 1);
        EXPECT_EQ(form.closes, 1);   // the close hooks run at the end of every modal run
        // A modal run makes the window a dialog, whereas Show leaves it a plain top-level window.
        EXPECT_EQ(form.windowType(), Qt::Dialog);
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages()[0].kind, DialogResponder::Kind::Modal);
        EXPECT_EQ(responder.messages()[0].text, "TZkusebni");
    }
}

TEST(TForm, ScriptDrivesTheFormsOwnButtonsAndCloseBox)
{
    struct Case {
        const char* name;
        std::function<void(TZkusebni*)> act;
        int expected;
    };
    // The close box and Close() bring no result of their own, so the run ends with mrCancel.
    const Case cases[] = {
        {"OK button", [](TZkusebni* f) { f->BitBtnOK->click(); }, mrOk},
        {"Storno button", [](TZkusebni* f) { f->BitBtnStorno->click(); }, mrCancel},
        {"close box", [](TZkusebni* f) { f->close(); }, mrCancel},
        {"Close()", [](TZkusebni* f) { f->Close(); }, mrCancel},
        {"accept()", [](TZkusebni* f) { f->accept(); }, mrOk},
        {"reject()", [](TZkusebni* f) { f->reject(); }, mrCancel},
        {"setModalResult", [](TZkusebni* f) { f->setModalResult(mrRetry); }, mrRetry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogResponder responder;
        TZkusebni form;
        bool endedByForm = false;
        responder.expectModal([&](QWidget* w) {
            auto* f = static_cast<TZkusebni*>(w);
            c.act(f);
            // Read before the script returns, which proves that the action itself ended the run
            // and not the value returned below.
            endedByForm = !f->Modal() && f->isHidden();
            return mrNone;   // the form's own result counts
        });
        EXPECT_EQ(form.ShowModal(), c.expected);
        EXPECT_TRUE(endedByForm);
        EXPECT_EQ(form.closes, 1);
    }
}

TEST(TForm, RefusedCloseKeepsTheModalRunGoing)
{
    // The two ways to refuse: the close query says no, or FormClose answers caNone.
    struct Case { bool canClose; TCloseAction action; };
    for (const Case c : {Case{false, caHide}, Case{true, caNone}}) {
        DialogResponder responder;
        TZkusebni form;
        responder.expectModal([&](QWidget*) {
            form.canClose = c.canClose;
            form.closeAction = c.action;
            // Sets mrOk and tries to close; the refusal must also take the result back, or the run
            // would end with it.
            form.BitBtnOK->click();
            EXPECT_TRUE(form.Modal());
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.ModalResult(), mrNone);   // reset, as the VCL does

            form.close();   // the close box too
            EXPECT_TRUE(form.isVisible());

            form.canClose = true;
            form.closeAction = caHide;
            form.BitBtnOK->click();
            EXPECT_FALSE(form.Modal());
            return mrNone;
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
        // One query for each attempt: the refused click, the refused close box and the accepted
        // click.
        EXPECT_EQ(form.closeQueries, 3);
    }
}

TEST(TForm, FormCloseWithCaNoneKeepsAModelessWindowOpen)
{
    TZkusebni form;
    form.Show();
    form.closeAction = caNone;
    form.Close();
    EXPECT_TRUE(form.isVisible());
    form.canClose = false;
    form.closeAction = caHide;
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.closes, 1);   // a refused close query skips FormClose

    form.canClose = true;
    form.Close();
    EXPECT_FALSE(form.isVisible());
    // The caNone attempt and this last one reached FormClose; the attempt between them stopped at
    // the query. That makes two closes against three queries.
    EXPECT_EQ(form.closes, 2);
    EXPECT_EQ(form.closeQueries, 3);
}

TEST(TForm, CaFreeDeletesTheForm)
{
    // Modeless.
    QPointer<TZkusebni> form = new TZkusebni;
    form->closeAction = caFree;
    form->Show();
    form->Close();
    // The form is deleted by a posted event, not inside Close. No event loop runs here, so the
    // event is delivered by hand, and the QPointer then turns null by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());

    // Modal: still readable right after ShowModal, gone afterwards.
    DialogResponder responder;
    responder.expectModal(mrOk);
    form = new TZkusebni;
    form->closeAction = caFree;
    EXPECT_EQ(form->ShowModal(), mrOk);
    ASSERT_FALSE(form.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST(TForm, EscapeClicksOnlyANamedCancelButton)
{
    DialogResponder responder;
    TZkusebni form;
    responder.expectModal([&](QWidget*) {
        pressEscape(&form);
        EXPECT_TRUE(form.Modal());   // no cancel button: Escape does nothing
        form.setCancelButton(form.BitBtnStorno);
        // The same key now clicks Storno, whose mrCancel becomes the result of the run.
        pressEscape(&form);
        EXPECT_FALSE(form.Modal());
        return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(TForm, UnexpectedModalFailsAndEndsWithCancel)
{
    DialogResponder responder;
    TZkusebni form;
    // A value that is no expected result, so the check below shows that ShowModal returned and
    // assigned one.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = form.ShowModal(), "Unexpected modal window: \"TZkusebni\"");
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(form.Modal());
    EXPECT_FALSE(form.isVisible());
    // The run is refused before the window is shown, so FormShow never runs.
    EXPECT_EQ(form.shown, 0);
}

TEST(TForm, ModalDialogsInsideAModalRun)
{
    DialogResponder responder;
    TZkusebni form;
    // The message box opens inside this script. The two expectations are therefore set in the
    // order in which they come up: the modal run, then the box.
    responder.expectModal([&](QWidget*) {
        form.BitBtn1->click();
        return mrOk;
    });
    responder.expectMessage("Smazat?", mrYes);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.Label1->text(), "Smazáno");
}

TEST(TForm, PlacementLoadedAtFirstShowAndSavedAtClose)
{
    RecordingStore store;
    TZkusebni form;
    form.setPlacementStore(&store);
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(40, 30));
    form.Close();
    form.Show();
    form.Close();
    // Two shows but a single load: the position is read at the first show only, while each close
    // saves it again.
    EXPECT_EQ(store.loads, QStringList{"Zkusebni"});
    EXPECT_EQ(store.saves, (QStringList{"Zkusebni", "Zkusebni"}));

    DialogResponder responder;
    responder.expectModal(mrOk);
    // The name given here replaces the object name as the key, and the end of a modal run saves
    // the position just as Close does.
    form.setPlacementStore(&store, "Jine");
    form.ShowModal();
    EXPECT_EQ(store.saves.last(), "Jine");
}

// The default runner really execs the form; a timer plays the user inside the loop.
TEST(TForm, DefaultRunnerExecsUntilTheFormCloses)
{
    ModalRunnerBackend* previous = setModalRunnerBackend(nullptr);   // the real exec()
    // The backend setting outlives the test, so it is put back however the test ends, also after
    // an early return.
    struct Restore {
        ModalRunnerBackend* backend;
        ~Restore() { setModalRunnerBackend(backend); }
    } restore{previous};
    struct Case { const char* name; std::function<void(TZkusebni*)> act; int expected; };
    const Case cases[] = {
        {"OK button", [](TZkusebni* f) { f->BitBtnOK->click(); }, mrOk},
        {"close box", [](TZkusebni* f) { f->close(); }, mrCancel},
        {"Escape with a cancel button",
         [](TZkusebni* f) { f->setCancelButton(f->BitBtnStorno); pressEscape(f); }, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZkusebni form;
        // Set before the run so that the first tick meets a refusal. The handler then switches to
        // caHide, and the next tick repeats the action and ends the loop.
        form.closeAction = caNone;   // the first attempt is refused
        int ticks = 0;
        bool stayedAfterRefusal = false;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // 400 ticks of 5 ms are about two seconds. Hiding the form ends its loop, so ShowModal
            // returns and the test fails instead of hanging.
            if (++ticks > 400) {   // never hang the test program
                ADD_FAILURE() << "the modal run did not end";
                timer.stop();
                form.hide();
                return;
            }
            // A tick may come before the form is up or after it has gone; acting then would miss
            // the modal run.
            if (QApplication::activeModalWidget() != &form)
                return;
            c.act(&form);
            // Still caNone means that this attempt was the refused one: note that the form stayed
            // open, then let the next attempt through. Otherwise the form has closed and the timer
            // is done.
            if (form.closeAction == caNone) {
                stayedAfterRefusal = form.isVisible() && form.Modal();
                form.closeAction = caHide;
            } else {
                timer.stop();
            }
        });
        timer.start();
        EXPECT_EQ(form.ShowModal(), c.expected);
        EXPECT_TRUE(stayedAfterRefusal);
        EXPECT_FALSE(form.isVisible());
        // The refused attempt and the accepted one both reach FormClose, but the form is shown
        // only once.
        EXPECT_EQ(form.closes, 2);
        EXPECT_EQ(form.shown, 1);
    }
}

// Counts its activation handler's runs and the activations the window got.
class TAktivovane : public TForm {
public:
    // udalosti counts the activations that Qt delivers, aktivaci the runs of the handler; the
    // difference is the activations the form did not take as new.
    int aktivaci = 0, udalosti = 0;
    void FormActivate() override { ++aktivaci; }
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            ++udalosti;
        // The base class must still get each event, or the form would lose its normal handling.
        return TForm::event(e);
    }
};

// activateWindow only asks for the activation; running the events lets it arrive before the caller
// checks.
void aktivuj(QWidget* w)
{
    w->activateWindow();
    QApplication::processEvents();
}

// The handler runs when the user comes to the window from another of the program's windows, a
// modal one too; a message box, an input box or a window of another application gives the
// activation back when it closes, which is no new activation. A window docked in another
// follows it.
TEST(TForm, ActivationHandlerRunsWhenComingFromAnotherProgramWindow)
{
    DialogResponder responder;
    responder.desktopActivation();
    TAktivovane okno, jine;
    auto* vlozene = new TAktivovane;
    // The parent takes ownership, so nothing deletes this form by hand. As a plain widget it has
    // no window of its own and depends on the outer form's activation.
    vlozene->setParent(&okno, Qt::Widget);
    (new QVBoxLayout(&okno))->addWidget(vlozene);
    okno.show();
    aktivuj(&okno);
    ASSERT_EQ(QApplication::activeWindow(), &okno);
    EXPECT_EQ(okno.aktivaci, 1);
    EXPECT_EQ(vlozene->aktivaci, 1);

    QWidget cizi;   // stands for a window of another application
    // runs is how many more times the handler must run once okno is active again.
    struct Case { const char* name; std::function<void()> act; int runs; };
    const Case cases[] = {
        {"message box",
         [&] {
             responder.expectMessage("Smazat?", mrYes);
             MessageDlg("Smazat?", mtConfirmation, mbYesNo);
         },
         0},
        {"input box",
         [&] {
             QString text;
             responder.expectInput("12");
             InputQuery("Měsíce", "Po kolika měsících?", text);
         },
         0},
        {"another application", [&] { cizi.show(); aktivuj(&cizi); }, 0},
        {"another program window", [&] { jine.show(); aktivuj(&jine); jine.hide(); }, 1},
        {"a modal program window",
         [&] {
             responder.expectModal(mrOk);
             jine.ShowModal();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters go on through all the cases, so each case is measured against its own
        // starting values.
        const int runs = okno.aktivaci, events = okno.udalosti, docked = vlozene->aktivaci;
        c.act();
        QApplication::processEvents();   // a dialog's opener gets the activation back
        // A closed dialog may already have given the activation back; after the other
        // application's window it has to be fetched, as a user would by clicking.
        if (QApplication::activeWindow() != &okno)
            aktivuj(&okno);
        ASSERT_EQ(QApplication::activeWindow(), &okno);
        // One activation arrives in every case, so a handler that did not run was held back by the
        // form and not by a missing event.
        EXPECT_EQ(okno.udalosti, events + 1);
        EXPECT_EQ(okno.aktivaci, runs + c.runs);
        EXPECT_EQ(vlozene->aktivaci, docked + c.runs);
    }
    responder.verify();
}

TEST(TForm, RunModalOnPlainDialogs)
{
    DialogResponder responder;
    QDialog dialog;
    // The two scripts are used in the order they are set, one for each RunModal call.
    responder.expectModal([](QWidget* w) {
        EXPECT_TRUE(w->isVisible());
        return mrYes;
    });
    responder.expectModal([](QWidget* w) {
        // On a TForm accept() alone would give mrOk; for a plain dialog only the script's return
        // value counts.
        static_cast<QDialog*>(w)->accept();
        return mrNone;
    });
    EXPECT_EQ(RunModal(&dialog), mrYes);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(RunModal(&dialog), mrCancel);   // plain dialogs: 0 from the script is Cancel
}

}  // namespace
