#include "platform/ui/Dialogs.h"
#include "support/DialogResponder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Puts the real Qt dialogs back for a test (the tests' main may install a guard).
class DefaultDialogs {
public:
    DefaultDialogs() : previous_(setDialogBackend(nullptr)) {}
    ~DefaultDialogs() { setDialogBackend(previous_); }
private:
    DialogBackend* previous_;
};

// Captures the request the facade builds and answers with a fixed result.
class CapturingBackend final : public DialogBackend {
public:
    explicit CapturingBackend(int answer) : answer_(answer), previous_(setDialogBackend(this)) {}
    ~CapturingBackend() override { setDialogBackend(previous_); }

    int message(const MessageRequest& r) override { last = r; return answer_; }
    bool input(const QString&, const QString&, QString&) override { return false; }
    QString openFile(const FileRequest&) override { return {}; }
    QStringList openFiles(const FileRequest&) override { return {}; }
    QString saveFile(const FileRequest&) override { return {}; }
    QString selectFolder(const QString&, const QString&) override { return {}; }

    MessageRequest last;
private:
    int answer_;
    DialogBackend* previous_;
};

TEST(Dialogs, MessageBoxFlagsBecomeButtonsTypeAndIds)
{
    struct Case {
        int flags;
        int answer;             // modal result the user gives
        TMsgDlgButtons buttons;
        TMsgDlgType type;
        TMsgDlgBtn defaultButton;
        TMsgDlgBtn escapeButton;
        int id;                 // what MessageBox returns
    };
    const Case cases[] = {
        {MB_OK, mrOk, {mbOK}, mtCustom, mbOK, mbOK, IDOK},
        {MB_OK | MB_ICONINFORMATION, mrOk, {mbOK}, mtInformation, mbOK, mbOK, IDOK},
        {MB_YESNO | MB_ICONQUESTION, mrYes, {mbYes, mbNo}, mtConfirmation, mbYes, mbNo, IDYES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, mrNo, {mbYes, mbNo}, mtConfirmation, mbNo, mbNo, IDNO},
        {MB_YESNOCANCEL | MB_ICONWARNING, mrCancel, {mbYes, mbNo, mbCancel}, mtWarning, mbYes, mbCancel, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, mrNo, {mbYes, mbNo, mbCancel}, mtCustom, mbCancel, mbCancel, IDNO},
        {MB_OKCANCEL | MB_ICONERROR, mrOk, {mbOK, mbCancel}, mtError, mbOK, mbCancel, IDOK},
        {MB_ABORTRETRYIGNORE | MB_ICONSTOP, mrRetry, {mbAbort, mbRetry, mbIgnore}, mtError, mbAbort, mbAbort, IDRETRY},
        {MB_RETRYCANCEL, mrRetry, {mbCancel, mbRetry}, mtCustom, mbRetry, mbCancel, IDRETRY},
        {MB_CANCELTRYCONTINUE, mrIgnore, {mbCancel, mbRetry, mbIgnore}, mtCustom, mbCancel, mbCancel, IDCONTINUE},
        {MB_OK | MB_HELP, mrOk, {mbOK, mbHelp}, mtCustom, mbOK, mbOK, IDOK},
        // A result that is no ID of the box (a test double's safe answer) reads as Cancel.
        {MB_YESNO, mrYesToAll, {mbYes, mbNo}, mtCustom, mbYes, mbNo, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CapturingBackend backend(c.answer);
        EXPECT_EQ(MessageBox("Text", "Titulek", c.flags), c.id);
        EXPECT_EQ(backend.last.source, MessageSource::MessageBox);
        EXPECT_EQ(backend.last.caption, "Titulek");
        EXPECT_EQ(backend.last.buttons, c.buttons);
        EXPECT_EQ(backend.last.type, c.type);
        EXPECT_EQ(backend.last.defaultButton, c.defaultButton);
        EXPECT_EQ(backend.last.cancelButton, c.escapeButton);
    }
}

TEST(Dialogs, MessageDlgNormalisesButtonsAndPicksVclDefaults)
{
    struct Case {
        TMsgDlgButtons given;
        TMsgDlgButtons buttons;
        TMsgDlgBtn defaultButton;
        TMsgDlgBtn escapeButton;
    };
    const Case cases[] = {
        {{mbNo, mbYes}, {mbYes, mbNo}, mbYes, mbNo},
        {{mbOK, mbCancel, mbOK}, {mbOK, mbCancel}, mbOK, mbCancel},
        {mbYesNoCancel, {mbYes, mbNo, mbCancel}, mbYes, mbCancel},
        {mbAbortRetryIgnore, {mbAbort, mbRetry, mbIgnore}, mbRetry, mbAbort},
        {{}, {mbOK}, mbOK, mbOK},
        {{mbYesToAll, mbNoToAll}, {mbNoToAll, mbYesToAll}, mbNoToAll, mbNoToAll},
    };
    for (const Case& c : cases) {
        CapturingBackend backend(mrOk);
        MessageDlg("Otázka", mtConfirmation, c.given, 7);
        EXPECT_EQ(backend.last.buttons, c.buttons);
        EXPECT_EQ(backend.last.defaultButton, c.defaultButton);
        EXPECT_EQ(backend.last.cancelButton, c.escapeButton);
        EXPECT_EQ(backend.last.helpContext, 7);
        EXPECT_TRUE(backend.last.caption.isEmpty());
    }
}

TEST(Dialogs, ResponderAnswersAndRecordsMessages)
{
    DialogResponder responder;
    responder.expectMessage("Smazat", mrYes).expectMessage("", mrOk).expectMessage("Hotovo");
    EXPECT_EQ(MessageDlg("Smazat soutěž?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(MessageBox("Chyba čtení", "Zondal", MB_OK | MB_ICONERROR), IDOK);
    ShowMessage("Hotovo");

    ASSERT_EQ(responder.messages().size(), 3);
    const auto& first = responder.messages()[0];
    EXPECT_EQ(first.kind, DialogResponder::Kind::Message);
    EXPECT_EQ(first.type, mtConfirmation);
    EXPECT_EQ(first.buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(responder.messages()[1].caption, "Zondal");
    EXPECT_EQ(responder.messages()[2].source, MessageSource::ShowMessage);
    EXPECT_EQ(responder.messageTexts(), (QStringList{"Smazat soutěž?", "Chyba čtení", "Hotovo"}));
}

TEST(Dialogs, ResponderFailsInsteadOfBlocking)
{
    DialogResponder responder;
    int answer = -1;
    // Nothing scripted: the test fails, the dialog gets the safe answer.
    EXPECT_NONFATAL_FAILURE(answer = MessageDlg("Smazat?", mtConfirmation, mbYesNo), "Smazat?");
    EXPECT_EQ(answer, mrCancel);

    // Another text than scripted: fails, and the expectation is left over.
    responder.expectMessage("Uložit", mrYes);
    EXPECT_NONFATAL_FAILURE(answer = MessageDlg("Smazat?", mtConfirmation, mbYesNo),
                            "expected message containing \"Uložit\"");
    EXPECT_EQ(answer, mrCancel);
    EXPECT_NONFATAL_FAILURE(responder.verify(), "Uložit");

    // Another kind than scripted.
    responder.expectOpenFile("/tmp/a.txt");
    QString value = "puvodni";
    bool ok = true;
    EXPECT_NONFATAL_FAILURE(ok = InputQuery("Název", "Zadej název", value), "Zadej název");
    EXPECT_FALSE(ok);
    EXPECT_EQ(value, "puvodni");
    EXPECT_NONFATAL_FAILURE(responder.verify(), "open-file dialog was never shown");
}

TEST(Dialogs, ResponderFlagsAnAnswerThatIsNoButton)
{
    DialogResponder responder;
    responder.expectMessage("Pokračovat", mrOk);
    EXPECT_NONFATAL_FAILURE(MessageDlg("Pokračovat?", mtConfirmation, mbYesNo), "is not a button");
}

TEST(Dialogs, LeftoverExpectationsFailAtTheEnd)
{
    EXPECT_NONFATAL_FAILURE(
        {
            DialogResponder responder;
            responder.expectFolder("/tmp");
        },
        "folder dialog was never shown");
}

TEST(Dialogs, GuardFailsOnDialogsOutsideAResponder)
{
    installDialogGuard();
    installDialogGuard();
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = MessageBox("Přepsat soubor?", "Zondal", MB_YESNO), "Přepsat soubor?");
    EXPECT_EQ(answer, IDCANCEL);
    {
        DialogResponder responder;   // a test's own responder takes over and gives it back
        responder.expectMessage("Hotovo");
        ShowMessage("Hotovo");
    }
    EXPECT_NONFATAL_FAILURE(ShowMessage("Hotovo"), "Hotovo");
}

TEST(Dialogs, AllowAnyMessageToleratesUnscriptedMessages)
{
    DialogResponder responder;
    responder.allowAnyMessage(mrYes);
    responder.expectMessage("Druhá", mrNo);
    EXPECT_EQ(MessageDlg("První", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(MessageDlg("Druhá", mtConfirmation, mbYesNo), mrNo);
    ShowMessage("Třetí");
    EXPECT_EQ(responder.messages().size(), 3);
    EXPECT_EQ(responder.pending(), 0);
}

TEST(Dialogs, InputQueryAndInputBox)
{
    DialogResponder responder;
    responder.expectInput("Sparta", true, "Tým")
        .expectInput("ignorováno", false)
        .expectInput("Slavia")
        .expectInput("", false);

    QString value = "původní";
    EXPECT_TRUE(InputQuery("Nový tým", "Tým:", value));
    EXPECT_EQ(value, "Sparta");
    EXPECT_FALSE(InputQuery("Nový tým", "Tým:", value));
    EXPECT_EQ(value, "Sparta");   // cancel leaves the value alone

    EXPECT_EQ(InputBox("Nový tým", "Tým:", "výchozí"), "Slavia");
    EXPECT_EQ(InputBox("Nový tým", "Tým:", "výchozí"), "výchozí");
    EXPECT_EQ(responder.messages()[0].kind, DialogResponder::Kind::Input);
    EXPECT_EQ(responder.messages()[0].caption, "Nový tým");
}

TEST(Dialogs, FileAndFolderPickers)
{
    DialogResponder responder;
    responder.expectOpenFile("/data/a.txt")
        .expectOpenFile("")
        .expectOpenFiles({"/data/a.roz", "/data/b.roz"})
        .expectSaveFile("/data/log.txt")
        .expectFolder("/data/Zaloha");

    EXPECT_EQ(OpenFileDialog("Otevřít", "/data", "Texty|*.txt"), "/data/a.txt");
    EXPECT_EQ(OpenFileDialog("Otevřít", "/data", "Texty|*.txt"), "");
    EXPECT_EQ(OpenFilesDialog("Otevřít", "/data", "*.roz"), (QStringList{"/data/a.roz", "/data/b.roz"}));
    EXPECT_EQ(SaveFileDialog("Uložit", "/data", "Texty|*.txt", "log.txt"), "/data/log.txt");
    EXPECT_EQ(SelectFolderDialog("Složka", "/data"), "/data/Zaloha");

    ASSERT_EQ(responder.messages().size(), 5);
    EXPECT_EQ(responder.messages()[0].filter, "Texty|*.txt");
    EXPECT_EQ(responder.messages()[0].folder, "/data");
    EXPECT_EQ(responder.messages()[3].kind, DialogResponder::Kind::SaveFile);
    EXPECT_EQ(responder.messages()[4].kind, DialogResponder::Kind::Folder);
}

TEST(Dialogs, VclFiltersBecomeQtFilters)
{
    const std::pair<QString, QString> cases[] = {
        {"Pliki tekstowe|*.txt", "Pliki tekstowe (*.txt)"},
        {"Texty (*.txt)|*.txt|Vše|*.*", "Texty (*.txt);;Vše (*)"},
        {"Rozpisy|*.roz;*.ROZ", "Rozpisy (*.roz *.ROZ)"},
        {"Archivy (*.rar;*.zip)|*.rar;*.zip", "Archivy (*.rar *.zip)"},
        {"|*.db", "(*.db)"},
        {"Cokoli|", "Cokoli (*)"},
        {"Qt (*.txt);;Vše (*)", "Qt (*.txt);;Vše (*)"},   // already Qt's form
        {"", ""},
    };
    for (const auto& [vcl, qt] : cases)
        EXPECT_EQ(zui::qtFileFilter(vcl), qt) << vcl.toStdString();
}

// The default backend shows a real message box; a timer plays the user.
TEST(Dialogs, DefaultBackendShowsCzechButtons)
{
    DefaultDialogs realDialogs;
    struct Case { TMsgDlgButtons buttons; QString click; int expected; QStringList captions; };
    const Case cases[] = {
        {mbYesNoCancel, "Ne", mrNo, {"Ano", "Ne", "Storno"}},
        {mbYesNoCancel, "Ano", mrYes, {"Ano", "Ne", "Storno"}},
        {mbYesNoCancel, "", mrCancel, {"Ano", "Ne", "Storno"}},   // "" = Escape
        {mbYesNo, "", mrNo, {"Ano", "Ne"}},
        {mbAbortRetryIgnore, "Opakovat", mrRetry, {"Ignorovat", "Opakovat", "Přerušit"}},
        {{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel}, "Ano všem", mrYesToAll,
         {"Ano", "Ano všem", "Ne", "Ne všem", "Storno"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click.toStdString());
        QStringList captions;
        QString title;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (++ticks > 400) {   // never hang the test program
                    ADD_FAILURE() << "no message box came up";
                    timer.stop();
                    if (QWidget* w = QApplication::activeModalWidget())
                        w->hide();
                }
                return;
            }
            timer.stop();
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                captions.append(b->text());
            if (c.click.isEmpty()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == c.click)
                    b->click();
        });
        timer.start();
        EXPECT_EQ(MessageDlg("Uložit <změny>?", mtConfirmation, c.buttons), c.expected);
        captions.sort();
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(title, "Potvrzení");
    }
}

}  // namespace
