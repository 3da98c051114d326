// MCI as a machine without an audio CD drive answers it: the "cdaudio" driver
// finds no drive to open, and no device is ever open for other commands.
#include <mmsystem.h>

#include <strings.h>

extern "C" MCIERROR WINAPI mciSendCommandA(MCIDEVICEID, UINT uMsg, DWORD_PTR dwParam1, DWORD_PTR dwParam2)
{
    if (uMsg != MCI_OPEN) return MCIERR_INVALID_DEVICE_ID;

    const MCI_OPEN_PARMSA* open = reinterpret_cast<const MCI_OPEN_PARMSA*>(dwParam2);
    if (!open) return MCIERR_NULL_PARAMETER_BLOCK;
    if ((dwParam1 & MCI_OPEN_TYPE) && !(dwParam1 & MCI_OPEN_TYPE_ID) && open->lpstrDeviceType &&
        strcasecmp(open->lpstrDeviceType, "cdaudio") == 0)
        return MCIERR_CANNOT_LOAD_DRIVER;
    return MCIERR_INVALID_DEVICE_NAME;
}
