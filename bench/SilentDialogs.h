#pragma once
// Answers every message with one answer and closes every modal window at once, so that a
// benchmark never waits for a user.
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"

class SilentDialogs final : public DialogBackend, public ModalRunnerBackend {
public:
    explicit SilentDialogs(int answer = mrOk) : answer_(answer) {}
    int message(const MessageRequest&) override { return answer_; }
    bool input(const QString&, const QString&, QString&) override { return false; }
    QString openFile(const FileRequest&) override { return {}; }
    QStringList openFiles(const FileRequest&) override { return {}; }
    QString saveFile(const FileRequest&) override { return {}; }
    QString selectFolder(const QString&, const QString&) override { return {}; }
    int runModal(QWidget*) override { return mrCancel; }

private:
    int answer_;
};
