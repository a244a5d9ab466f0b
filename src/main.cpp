#include "start/Start.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = start::makeApplication(argc, argv);
    const std::unique_ptr<shell::mdiMenu> window = start::startProgram();
    if (!window)
        return 0;
    return QApplication::exec();
}
