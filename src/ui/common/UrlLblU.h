#pragma once
// A label that is a link: a click opens its address (a web page or a mail address) through
// OpenUrl, which accepts nothing else.
#include <QLabel>

class TUrlLabel : public QLabel {
    Q_OBJECT
public:
    explicit TUrlLabel(QWidget* parent = nullptr);
    TUrlLabel(const QString& text, const QString& url, QWidget* parent = nullptr);

    QString Url() const { return url_; }
    void setUrl(const QString& url);
    // The caption; the label shows it as a link to Url().
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Opens the address; returns whether it was handed over.
    bool Click();

signals:
    void clicked();

private:
    void refresh();
    QString url_;
    QString caption_;
};
