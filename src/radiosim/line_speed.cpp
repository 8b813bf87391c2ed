// The line speed the program set on the pseudo-terminal. Read through the
// termios2 interface so that speeds set as custom rates are seen too; this
// file keeps the kernel's termios definitions away from <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "radiosim/pty_line.h"

namespace dlu::sim {

int lineSpeed(int fd) {
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return 0;
    return static_cast<int>(t.c_ospeed);
}

}  // namespace dlu::sim
