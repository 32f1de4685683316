// Plays the wave file named on the command line for a moment and prints
// what the player answered: "play 1|0" and "stop 1|0".
#include "PulseTonePlayer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    PulseTonePlayer player;
    std::printf("play %d\n", player.playLooped(argv[1]) ? 1 : 0);
    QTimer::singleShot(100, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("stop %d\n", player.stop() ? 1 : 0);
    return 0;
}
