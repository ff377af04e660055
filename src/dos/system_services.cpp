// The services' life: the drives read at start, and the file table that every file and the
// printer channel go through.
#include "dos/system_services.h"

#include <unistd.h>
#include "dos/services_state.h"

SystemServices::SystemServices(Console& console, HostSettings settings)
    : console_(console), state_(std::make_unique<State>()) {
    state_->drives = DriveTable::from(settings);
    state_->environment = settings.environment;
    state_->settings = std::move(settings);
    // The room the environment had at start is all it ever gets.
    state_->environment_capacity = state_->environment_used();
}

SystemServices::~SystemServices() = default;

OpenFile& SystemServices::State::file(int number) {
    auto found = files.find(number);
    if (found == files.end()) raise_failure(52, "file number");
    return found->second;
}

void SystemServices::State::check_new_number(int number) const {
    if (number < 1 || number > 255) raise_failure(52, "file number");
    if (files.contains(number)) raise_failure(55, "file number");
}

void SystemServices::State::close(int number) {
    auto found = files.find(number);
    if (found == files.end()) return;
    // A record written is on the disk once its file is closed: the main menu closes every
    // file and then expects the notepad to be safe.
    if (auto* record = std::get_if<RecordFile>(&found->second); record && record->written)
        ::fsync(record->fd.get());
    files.erase(found);
}

void SystemServices::close_file(int file) { state_->close(file); }

void SystemServices::close_all_files() {
    while (!state_->files.empty()) state_->close(state_->files.begin()->first);
    state_->close_printer();
}

void SystemServices::reset_disks() { close_all_files(); }
