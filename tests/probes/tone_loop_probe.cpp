// Loops the wave file named on the command line with the synthesizers'
// tone player until it is ended: a synthesizer's tone from a process of
// its own, as the programs play it beside duoscope.
#include "PulseTonePlayer.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    PulseTonePlayer player;
    if (!player.playLooped(argv[1])) {
        std::fprintf(stderr, "tone_loop_probe: cannot play %s\n", argv[1]);
        return 1;
    }
    std::printf("playing\n");
    std::fflush(stdout);
    return app.exec();
}
