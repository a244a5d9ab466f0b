#pragma once
// Windows the program shows modally are handed, one after the other, to the drivers a test queued:
// each driver sets the window's controls and presses its buttons while the window is on screen.
// A window nobody expected fails the test and is refused; drivers left unused fail it at the end.
#include "connection/UserModal.h"

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace testing_support {

class ModalDrivers {
public:
    using Driver = std::function<void(QDialog &dialog)>;

    void install()
    {
        connection::setModalRunner([this](QDialog &dialog) { run(dialog); });
    }
    // Call from TearDown.
    void uninstall()
    {
        EXPECT_TRUE(m_drivers.empty()) << m_drivers.size() << " windows expected but not shown";
        m_drivers.clear();
        connection::setModalRunner({});
    }

    // The next window shown modally is handed to the driver.
    template <typename Dialog>
    void drive(std::function<void(Dialog &dialog)> driver)
    {
        m_drivers.push_back([driver](QDialog &dialog) {
            auto *typed = qobject_cast<Dialog *>(&dialog);
            ASSERT_NE(typed, nullptr) << "another window came: " << dialog.objectName().toStdString();
            driver(*typed);
        });
    }
    bool pending() const { return !m_drivers.empty(); }
    std::size_t count() const { return m_drivers.size(); }

    // The names of the windows shown modally, in order.
    QStringList shown;

private:
    void run(QDialog &dialog)
    {
        shown << dialog.objectName();
        if (m_drivers.empty()) {
            ADD_FAILURE() << "unexpected window " << dialog.objectName().toStdString();
            dialog.reject();
            return;
        }
        const Driver driver = m_drivers.front();
        m_drivers.pop_front();
        dialog.show();
        driver(dialog);
        dialog.hide();
    }

    std::deque<Driver> m_drivers;
};

} // namespace testing_support
