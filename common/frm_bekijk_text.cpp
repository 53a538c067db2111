#include "common/frm_bekijk_text.h"

#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace common {

namespace {
constexpr int kMinWidthTwips = 3255;
constexpr int kMinHeightTwips = 1500;
} // namespace

FrmBekijkText::FrmBekijkText() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Voorbeeld"));

    const plat::ControlBuilder ui(this);
    // The text box fills the window: the resize handling places it and the button.
    txtShowText = ui.add<QPlainTextEdit>(QStringLiteral("txtShowText"), QRect());
    txtShowText->setReadOnly(true); // can be selected and copied, not changed
    txtShowText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtShowText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btSluiten = ui.add<QPushButton>(QStringLiteral("btSluiten"), {0, 0, 1455, 375}, QStringLiteral("Sluiten"), kHotTag);
    setDefaultButton(btSluiten);
    setCancelButton(btSluiten);
    connect(btSluiten, &QPushButton::clicked, this, [this] { unload(); });
    // Sluiten is the default button: Enter presses it from the (read-only) text box as well.
    txtShowText->installEventFilter(this);
}

bool FrmBekijkText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtShowText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            btSluiten->click();
            return true;
        }
    }
    return plat::Form::eventFilter(watched, event);
}

void FrmBekijkText::onLoad()
{
    setCloseButtonOnly(this);
    AssignAccessKeys(this, kHotTag);
    resizeTwips(6840, 4965);
    PlaceRandomly(this);
    ApplyScreenFont(txtShowText);
}

void FrmBekijkText::onResize()
{
    const QRect outer = geometryTwips();
    if (outer.width() < kMinWidthTwips || outer.height() < kMinHeightTwips) {
        // Springs back to the smallest size that still shows the text and the button; its place stays.
        resizeTwips(std::max(outer.width(), kMinWidthTwips), std::max(outer.height(), kMinHeightTwips));
        return; // the resize above runs this handler again
    }
    const int w = width();
    const int h = height();
    txtShowText->setGeometry(4, 4, std::max(0, w - 8), std::max(0, h - 37));
    btSluiten->move(w - 103, h - 29);
}

void FrmBekijkText::ShowTitle(const QString& text)
{
    setCaption(text);
}

void FrmBekijkText::ShowText(const QString& text)
{
    plat::setWidgetText(txtShowText, text);
}

} // namespace common
