#include "replay/recording_writer.h"

namespace mandibax {

// NOT BUILT YET: placeholder until the recorder lands.
void savemovie(BattleContext&, int16_t) {}

}  // namespace mandibax
