/*
 * Starts the program and runs its event loop, or exits with 0 without a window.
 */
#include "shell/Application.h"
#include "start/Start.h"

#include <memory>

int main(int argc, char *argv[])
{
    shell::Application app(argc, argv);
    const std::unique_ptr<shell::mdiMenu> window = start::startProgram();
    if (!window)
        return 0;
    return app.exec();
}
