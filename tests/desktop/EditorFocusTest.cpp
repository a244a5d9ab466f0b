// The editors as the user opens them under a window manager: the window manager gives the keyboard
// to the new editor and the focus stands on its first box, not on the tabs of its lines.
#include "DesktopSession.h"
#include "WalkFixture.h"

#include <QApplication>

namespace walk {
namespace {

class EditorFocus : public WalkFixture {};

TEST_F(EditorFocus, AnEditorOpensOnItsFirstBox)
{
    const std::pair<std::string, QString> cases[] = {{"dokFADOK", "cmbDok"}, {"dokZADOK", "txtData"}};
    for (const auto &[id, first] : cases) {
        QWidget *editor = WindowCatalogue::entry(id).open(*this);
        editor->show();
        ASSERT_TRUE(desktop::activate(editor)) << id;
        ASSERT_TRUE(desktop::waitUntil([] { return QApplication::focusWidget() != nullptr; })) << id;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), first) << id;
        editor->hide();
    }
}

} // namespace
} // namespace walk
