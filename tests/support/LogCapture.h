#pragma once
// Collects what the program writes through Qt's message functions (qDebug, qWarning...) while
// it lives, instead of letting it reach stderr. One at a time. The headless platform's notes
// about window calls it cannot honour are not the program's and are left out.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(&LogCapture::handler)) { current() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines;

private:
    static LogCapture*& current()
    {
        static LogCapture* c = nullptr;
        return c;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (current() && !text.startsWith(QLatin1String("This plugin does not support")))
            current()->lines << text;
    }
    QtMessageHandler previous_;
};
