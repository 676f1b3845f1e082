#include "program/BlockPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

// A window of its own over the rendering widget's, painted by the toolkit's
// raster engine like any other widget, so that its paint makes no OpenGL
// call; it takes no input.
class PictureCover final : public QWidget
{
public:
    explicit PictureCover(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void SetPicture(const QPixmap& picture)
    {
        m_Picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        painter.drawPixmap(0, 0, m_Picture);
    }

private:
    QPixmap m_Picture;
};

void BlockPicture::Keep(quint64 shown)
{
    if (!m_Picture.isNull() && shown == m_Shown && m_Widget->size() == m_Size)
        return;
    m_Picture = m_Widget->isVisible() ? m_Widget->screen()->grabWindow(m_Widget->winId()) : QPixmap();
    m_Shown = shown;
    m_Size = m_Widget->size();
}

void BlockPicture::Cover()
{
    if (!m_Cover)
        m_Cover = new PictureCover(m_Widget);
    m_Cover->SetPicture(m_Picture);
    m_Cover->setGeometry(m_Widget->rect());
    m_Cover->show();
}

bool BlockPicture::Uncover()
{
    if (!m_Cover || m_Cover->isHidden())
        return false;
    m_Cover->hide();
    return true;
}
