#pragma once
// The picture viewer: a child window with a black background that shows one picture file at its natural size
// or at a percentage of it, fitted around the picture and centred in the main window. It closes as soon as
// another of the program's child windows becomes active.
#include "platform/widgets/windows.h"

#include <optional>

class QLabel;
class QMdiSubWindow;

namespace common {

class FrmImage : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmImage";
    FrmImage();

    // Size: percent of the picture's natural size (natural size when left out). A file that cannot be loaded
    // shows the main window's empty picture; the caption is the requested path in lower case.
    void ShowPicture(const QString& FileName, std::optional<double> Size = std::nullopt);

    // Read by tests.
    QLabel* image() const { return img; }
    QSize pictureSizeTwips() const;

protected:
    void onLoad() override;
    void onResize() override;

private:
    void subWindowActivated(QMdiSubWindow* sub);

    QLabel* img;
    bool m_wasActive = false;
};

} // namespace common
