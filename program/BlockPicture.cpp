#include "program/BlockPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "core/Logging.h"
#include "functions/BackBufferRead.h"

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

    void SetPicture(const QImage& picture) { m_Picture = picture; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        qCDebug(lcRendering) << "cover painted" << event->rect();
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        painter.drawImage(0, 0, m_Picture);
    }

private:
    QImage m_Picture;
};

void BlockPicture::KeepBeforeDrawing()
{
    if (!m_InBackBuffer)
        return;
    m_InBackBuffer = false;
    const qreal ratio = m_Widget->devicePixelRatioF();
    const QSize size = m_Widget->size() * ratio;
    // The buffer of the last picture is read into again: no cover shares it.
    if (m_Picture.size() != size)
        m_Picture = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGBX8888);
    if (m_Picture.isNull())
        return;
    m_Picture.setDevicePixelRatio(ratio);
    ReadBackBuffer(size.width(), size.height(), m_Picture.bits());
}

void BlockPicture::Cover()
{
    // A cover that is there already puts its picture back itself whenever it
    // is exposed: the toolkit repaints it from its backing store at once.
    if (m_Cover && !m_Cover->isHidden())
        return;
    if (!m_Cover)
        m_Cover = new PictureCover(m_Widget);
    m_Cover->SetPicture(m_Picture.mirrored());
    m_Cover->setGeometry(m_Widget->rect());
    m_Cover->show();
    // A window that is shown keeps what was on the screen where it stands
    // until it is painted, and a paint left to the event loop comes after
    // whatever it handles first: painted now, the picture reaches the window
    // system right behind the window itself.
    m_Cover->repaint();
    qCDebug(lcRendering) << "covered with the kept picture";
}

bool BlockPicture::Uncover()
{
    if (!m_Cover || m_Cover->isHidden())
        return false;
    qCDebug(lcRendering) << "uncovered";
    m_Cover->hide();
    return true;
}
