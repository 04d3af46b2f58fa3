#pragma once
// A label that is a link: a press of the left button opens its link (a web page or a mail
// address) through OpenUrl, which accepts nothing else; the pop-up menu copies the link. While
// the button is down the text shows FontDownColor.
#include <QColor>
#include <QLabel>

class QAction;

class TUrlLabel : public QLabel {
    Q_OBJECT
public:
    explicit TUrlLabel(QWidget* parent = nullptr);
    TUrlLabel(const QString& text, const QString& url, QWidget* parent = nullptr);

    // The link; when it is empty or blank the caption is the link.
    QString GoURL() const { return url_; }
    void setGoURL(const QString& url);
    QString Url() const { return url_; }
    void setUrl(const QString& url) { setGoURL(url); }
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // What a press opens and "&Copy" copies.
    QString Link() const;

    // Whether the hand cursor shows over the label (only the cursor).
    bool ClickCursor() const { return click_; }
    void setClick(bool click);
    QColor FontDownColor() const { return downColor_; }
    void setFontDownColor(const QColor& color) { downColor_ = color; }
    QColor FontColor() const;

    // Opens the link; returns whether it was handed over. A blank link opens nothing.
    bool Click();
    // Puts the link on the clipboard.
    void Copy();

    QAction* MenuItem = nullptr;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void refresh();
    void setFontColor(const QColor& c);
    QString url_;
    QString caption_;
    bool click_ = true;
    QColor downColor_ = QColor(0x80, 0x00, 0x80);
    QColor upColor_;
};
