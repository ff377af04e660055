#include "dos/errno_codes.h"

#include <cerrno>

namespace {

struct Row {
    int host_error;
    ErrorCode open, read, write, search, print;
};

// A refused open counts as "file not found" unless the host says why, and a listing reports
// every failure of its search as 53 except faults of the drive. A printer that cannot be
// reached or refuses the write is "device unavailable" (68); the printer's own conditions come
// from the parallel-port driver: ENOSPC out of paper, EIO a fault, ETIMEDOUT and EBUSY not ready.
constexpr Row table[] = {
    // errno        open read write search print
    {ENOENT,        53,  57,  57,   53,    68},
    {ENOTDIR,       76,  57,  57,   53,    68},
    {ELOOP,         76,  57,  57,   53,    68},
    {ENAMETOOLONG,  64,  57,  57,   53,    68},
    {EACCES,        75,  75,  75,   53,    68},
    {EPERM,         75,  75,  75,   53,    68},
    {EISDIR,        75,  75,  75,   53,    68},
    {EAGAIN,        70,  70,  70,   53,    24},  // a lock held by another program
    {ETXTBSY,       70,  70,  70,   53,    68},
    {EBUSY,         70,  70,  70,   53,    24},
    {EROFS,         70,  70,  70,   53,    68},  // write-protected
    {ENOSPC,        61,  61,  61,   53,    27},
    {EDQUOT,        61,  61,  61,   53,    27},
    {EFBIG,         61,  61,  61,   53,    27},  // past the file-size limit: no more room
    {EIO,           57,  57,  57,   57,    25},
    {ENXIO,         71,  71,  71,   71,    68},  // no medium or no device behind the name
    {ENODEV,        71,  71,  71,   71,    68},
    {ENOMEDIUM,     71,  71,  71,   71,    68},
    {EMEDIUMTYPE,   72,  72,  72,   72,    57},
    {ETIMEDOUT,     57,  57,  57,   57,    24},
    {EPIPE,         57,  57,  57,   53,    68},  // the spooler went away
    {EMFILE,        53,  57,  57,   53,    68},  // no free handle
    {ENFILE,        53,  57,  57,   53,    68},
};

}  // namespace

ErrorCode error_code_for(int host_error, HostStep step) {
    for (const Row& row : table) {
        if (row.host_error != host_error) continue;
        switch (step) {
        case HostStep::open: return row.open;
        case HostStep::read: return row.read;
        case HostStep::write: return row.write;
        case HostStep::search: return row.search;
        case HostStep::print: return row.print;
        }
    }
    switch (step) {
    case HostStep::open:
    case HostStep::search: return 53;
    default: return 57;
    }
}
