/*
 * Connects the Session's problem signal to a modal message box; kind 2 is an error, 1 a warning,
 * anything else information.
 */
#include "ui/common/SessionMessages.h"

#include "platform/ui/Dialogs.h"
#include "store/Changes.h"
#include "store/Session.h"

void ShowSessionMessages(Session& S)
{
    QObject::connect(&S.Changed, &Changes::problemFound, &S.Changed, [](const QString& text, int kind) {
        const TMsgDlgType type = kind == 2 ? mtError : kind == 1 ? mtWarning : mtInformation;
        MessageDlg(text, type, {mbOK});
    });
}
