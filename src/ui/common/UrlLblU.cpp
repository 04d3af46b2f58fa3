/*
 * Shows underlined text that opens a link when pressed and can copy it from a menu. Caption and
 * address are kept apart, and their setters go through refresh() to redraw the text. Link() picks
 * the target for both opening and copying, so the two cannot disagree.
 */
#include "ui/common/UrlLblU.h"

#include "ui/common/WebText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

TUrlLabel::TUrlLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setClick(true);
    setToolTip(QStringLiteral("Information"));
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setFontColor(Qt::blue);
    MenuItem = new QAction(QStringLiteral("&Copy"), this);
    connect(MenuItem, &QAction::triggered, this, [this] { Copy(); });
    addAction(MenuItem);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // A link activated from outside (keyboard, accessibility) opens the same way.
    connect(this, &QLabel::linkActivated, this, [this](const QString&) { Click(); });
}

TUrlLabel::TUrlLabel(const QString& text, const QString& url, QWidget* parent) : TUrlLabel(parent)
{
    caption_ = text;
    url_ = url;
    refresh();
}

void TUrlLabel::setGoURL(const QString& url)
{
    url_ = url;
    refresh();
}

void TUrlLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    refresh();
}

QString TUrlLabel::Link() const
{
    // A blank address counts as missing here, while refresh() tests the caption merely for being
    // empty.
    return url_.trimmed().isEmpty() ? caption_ : url_;
}

void TUrlLabel::setClick(bool click)
{
    click_ = click;
    setCursor(click ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QColor TUrlLabel::FontColor() const
{
    return palette().color(QPalette::WindowText);
}

void TUrlLabel::setFontColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void TUrlLabel::refresh()
{
    setText(caption_.isEmpty() ? url_ : caption_);
}

bool TUrlLabel::Click()
{
    // The signal goes out before the link is read, so a directly connected handler can still
    // change the address that opens.
    emit clicked();
    const QString link = Link().trimmed();
    return !link.isEmpty() && OpenUrl(link);
}

void TUrlLabel::Copy()
{
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(Link());
}

void TUrlLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // The colour is saved before it is replaced, for the release to restore. Until a first
        // left press it is invalid, and the release then changes nothing.
        upColor_ = FontColor();
        setFontColor(downColor_);
        Click();
    }
    QLabel::mousePressEvent(e);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && upColor_.isValid())
        setFontColor(upColor_);
    QLabel::mouseReleaseEvent(e);
}
