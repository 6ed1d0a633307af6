// The program's entry: the application object lives on this stack for the
// whole run, and the game runs from the program's own folder.
#include "engine/app/application.h"
#include "game/game_main.h"

int main() {
    torvane::Application application(nullptr);
    application.SetWorkingFolder(nullptr);
    vendrask::GameMain(application);
    return 0;
}
