#include "run_places.h"

#include "console/console.h"
#include "dos/failure_trap.h"

int run_places(Place start, FailureTrap& trap, Console& console) {
    Place place = std::move(start);
    while (place) {
        try {
            place = place.run();
        } catch (const Failure& failure) {
            try {
                place = trap.catch_failure(failure, console);
            } catch (const ProgramEnd&) {
                return 0;
            }
        } catch (const ProgramEnd&) {
            return 0;
        }
    }
    return 0;
}
