// The part of DirectInput 8 the engine uses: the DirectInput object, its
// devices, the keyboard and mouse data formats, properties, key codes and
// results. Interface tables, structure layouts, GUIDs and values are the
// published ones.
#pragma once

#include <objbase.h>

#ifndef DIRECTINPUT_VERSION
// A program may define the version before including this header and keep its own value; otherwise
// 0x0800 is what it passes as dwVersion to DirectInput8Create.
#define DIRECTINPUT_VERSION 0x0800
#endif

// Results.
#define DI_OK                        S_OK
// These four names share the success value S_FALSE, so SUCCEEDED accepts them and only the method
// that returned the value tells them apart. A GetDeviceData caller that must notice lost records
// has to compare with DI_BUFFEROVERFLOW, because FAILED does not catch it.
#define DI_NOTATTACHED               S_FALSE
#define DI_BUFFEROVERFLOW            S_FALSE
#define DI_PROPNOEFFECT              S_FALSE
#define DI_NOEFFECT                  S_FALSE
// Positive, so it counts as success, yet it differs from S_OK: a test for equality with DI_OK
// would take it for an error.
#define DI_POLLEDDEVICE              ((HRESULT)0x00000002L)
// The 0x8007 values wrap a Win32 error code in the low 16 bits, here 0x47E. The literal has its
// top bit set and is unsigned before the cast; HRESULT makes it negative, which is what FAILED
// tests.
#define DIERR_OLDDIRECTINPUTVERSION  ((HRESULT)0x8007047EL)
#define DIERR_BETADIRECTINPUTVERSION ((HRESULT)0x80070481L)
#define DIERR_BADDRIVERVER           ((HRESULT)0x80070077L)
#define DIERR_DEVICENOTREG           ((HRESULT)0x80040154L)
#define DIERR_NOTFOUND               ((HRESULT)0x80070002L)
// Same value as DIERR_NOTFOUND, so one switch cannot have a case for both names.
#define DIERR_OBJECTNOTFOUND         ((HRESULT)0x80070002L)
#define DIERR_INVALIDPARAM           E_INVALIDARG
#define DIERR_NOINTERFACE            E_NOINTERFACE
#define DIERR_GENERIC                E_FAIL
#define DIERR_OUTOFMEMORY            E_OUTOFMEMORY
#define DIERR_UNSUPPORTED            E_NOTIMPL
#define DIERR_NOTINITIALIZED         ((HRESULT)0x80070015L)
#define DIERR_ALREADYINITIALIZED     ((HRESULT)0x800704DFL)
#define DIERR_NOAGGREGATION          ((HRESULT)0x80040110L)
// Shares 0x80070005 with DIERR_READONLY and DIERR_HANDLEEXISTS. The call that failed gives the
// meaning: Acquire for a device held by another program, SetProperty for a read-only property.
#define DIERR_OTHERAPPHASPRIO        ((HRESULT)0x80070005L)
// In DirectInput a read fails with this when a device that was acquired has been taken away, for
// instance on a change of focus; Acquire has to succeed again before reads do. DIERR_NOTACQUIRED
// is the separate answer for a device that is not acquired at all.
#define DIERR_INPUTLOST              ((HRESULT)0x8007001EL)
#define DIERR_ACQUIRED               ((HRESULT)0x800700AAL)
#define DIERR_NOTACQUIRED            ((HRESULT)0x8007000CL)
#define DIERR_READONLY               ((HRESULT)0x80070005L)
#define DIERR_HANDLEEXISTS           ((HRESULT)0x80070005L)
// DirectInput's answer to a buffered read on a device whose buffer size is still zero;
// DIPROP_BUFFERSIZE sets that size.
#define DIERR_NOTBUFFERED            ((HRESULT)0x80040207L)

DEFINE_GUID(IID_IDirectInput8A,       0xBF798030, 0x483A, 0x4DA2, 0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00);
DEFINE_GUID(IID_IDirectInputDevice8A, 0x54D41080, 0xDC15, 0x4833, 0xA4, 0x1B, 0x74, 0x8F, 0x73, 0xA3, 0x81, 0x79);
// The device GUIDs go to CreateDevice, while the two IID values above name interfaces. Mouse and
// keyboard differ only in the first field, 0x6F1D2B60 against 0x6F1D2B61.
DEFINE_GUID(GUID_SysMouse,            0x6F1D2B60, 0xD5A0, 0x11CF, 0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00);
DEFINE_GUID(GUID_SysKeyboard,         0x6F1D2B61, 0xD5A0, 0x11CF, 0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00);
DEFINE_GUID(GUID_Joystick,            0x6F1D2B70, 0xD5A0, 0x11CF, 0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00);

// Cooperative levels.
#define DISCL_EXCLUSIVE    0x00000001
// SetCooperativeLevel takes one of the exclusive pair combined with one of the foreground pair:
// nonexclusive and foreground, for example, is 0x2 | 0x4 = 0x6.
#define DISCL_NONEXCLUSIVE 0x00000002
// A foreground device is lost when its window stops being the active one, so the reader must be
// ready to acquire it again.
#define DISCL_FOREGROUND   0x00000004
#define DISCL_BACKGROUND   0x00000008
#define DISCL_NOWINKEY     0x00000010

// Data formats.
#define DIDF_ABSAXIS 0x00000001
// Goes in DIDATAFORMAT::dwFlags. Relative axes report movement since the last reading, absolute
// ones a position.
#define DIDF_RELAXIS 0x00000002

// One entry of a data format: it ties an object of the device to the place in the caller's state
// structure where its value is written.
typedef struct _DIOBJECTDATAFORMAT {
    const GUID* pguid;
    // Byte offset within the state structure; buffered records name the object by this same
    // number.
    DWORD       dwOfs;
    DWORD       dwType;
    DWORD       dwFlags;
} DIOBJECTDATAFORMAT, *LPDIOBJECTDATAFORMAT;
typedef const DIOBJECTDATAFORMAT* LPCDIOBJECTDATAFORMAT;

typedef struct _DIDATAFORMAT {
    // Size of this structure, with the size of one rgodf entry in the next field. Both depend on
    // the pointer width, so fill them with sizeof and not with constants.
    DWORD                dwSize;
    DWORD                dwObjSize;
    DWORD                dwFlags;
    // Bytes in one state packet, the size a GetDeviceState caller passes as cbData: 256 for the
    // keyboard, 3 x 4 + 4 = 16 for DIMOUSESTATE and 80 for DIJOYSTATE.
    DWORD                dwDataSize;
    DWORD                dwNumObjs;
    // Array of dwNumObjs entries. The standard formats below leave it empty, so code must not rely
    // on walking it to find a format's objects.
    LPDIOBJECTDATAFORMAT rgodf;
} DIDATAFORMAT, *LPDIDATAFORMAT;
typedef const DIDATAFORMAT* LPCDIDATAFORMAT;

// One buffered change. The published field order; uAppData is pointer-sized,
// so a record is 24 bytes on this 64-bit platform (20 on 32-bit Windows):
// callers pass sizeof(DIDEVICEOBJECTDATA) as the record size.
typedef struct DIDEVICEOBJECTDATA {
    // Which object changed: a DIMOFS_ offset for the mouse, a DIK_ code for the keyboard, since a
    // key's code is also its offset in the 256-byte state.
    DWORD     dwOfs;
    // For a key or button, bit 0x80 is set on a press and clear on a release; for an axis it is
    // the movement or position, to be read as signed.
    DWORD     dwData;
    DWORD     dwTimeStamp;
    // Orders records across devices. The counter can wrap, so compare two values by their signed
    // difference and not with a plain less-than.
    DWORD     dwSequence;
    uintptr_t uAppData;
} DIDEVICEOBJECTDATA, *LPDIDEVICEOBJECTDATA;
typedef const DIDEVICEOBJECTDATA* LPCDIDEVICEOBJECTDATA;

// The DIMOFS_ offsets below are fixed numbers, so the field order and a 4-byte LONG must both
// hold: an 8-byte LONG would move lY from 4 to 8 and the buttons from 12 to 24.
typedef struct _DIMOUSESTATE {
    LONG lX;
    LONG lY;
    LONG lZ;
    // Bit 0x80 of a byte is set while that button is down; test the bit and not for the value 1.
    BYTE rgbButtons[4];
} DIMOUSESTATE, *LPDIMOUSESTATE;

// 80 bytes: eight LONGs for axes and sliders (32), four DWORDs for the hats (16) and 32 button
// bytes.
typedef struct DIJOYSTATE {
    LONG  lX;
    LONG  lY;
    LONG  lZ;
    LONG  lRx;
    LONG  lRy;
    LONG  lRz;
    LONG  rglSlider[2];
    // Hat direction in hundredths of a degree clockwise from forward, so 9000 is right; a centred
    // hat reads as all ones in the low word at least, not as 0, which means forward.
    DWORD rgdwPOV[4];
    BYTE  rgbButtons[32];
} DIJOYSTATE, *LPDIJOYSTATE;

// Offsets of the mouse's objects in DIMOUSESTATE, as buffered records name them.
#define DIMOFS_X       0
#define DIMOFS_Y       4
#define DIMOFS_Z       8
// The buttons follow three 4-byte axes, one byte each, so a record's button index is dwOfs - 12:
// offset 14 is button 2.
#define DIMOFS_BUTTON0 12
#define DIMOFS_BUTTON1 13
#define DIMOFS_BUTTON2 14
#define DIMOFS_BUTTON3 15

// Makes GetDeviceData copy records without removing them, so the next read returns them again.
#define DIGDD_PEEK 0x00000001

// Properties.
typedef struct DIPROPHEADER {
    // Size of the whole property structure that begins with this header, while dwHeaderSize is the
    // header alone: 20 and 16 for a DIPROPDWORD.
    DWORD dwSize;
    DWORD dwHeaderSize;
    // Read according to dwHow; with DIPH_DEVICE the property concerns the whole device and this
    // must be 0.
    DWORD dwObj;
    DWORD dwHow;
} DIPROPHEADER, *LPDIPROPHEADER;
typedef const DIPROPHEADER* LPCDIPROPHEADER;

typedef struct DIPROPDWORD {
    // Must stay first: callers pass the address of diph, and the property methods reach dwData
    // through that pointer.
    DIPROPHEADER diph;
    DWORD        dwData;
} DIPROPDWORD, *LPDIPROPDWORD;

#define DIPH_DEVICE 0

// Property identifiers are small integers standing in the place of a GUID
// pointer. The property methods take them as a pointer (the published
// REFGUID is one at the machine level) so that they are never bound to a
// C++ reference.
#define MAKEDIPROP(prop)  ((const GUID*)(uintptr_t)(prop))
// Counted in records, not bytes. DirectInput wants it set while the device is not acquired.
#define DIPROP_BUFFERSIZE MAKEDIPROP(1)
#define DIPROP_AXISMODE   MAKEDIPROP(2)

#define DIPROPAXISMODE_ABS 0
#define DIPROPAXISMODE_REL 1

// Structures of the methods this platform does not implement.
struct DIDEVCAPS;
// Incomplete types are enough for the signatures below, which use them only through pointers; code
// that needs their size or fields will not compile.
struct DIDEVICEINSTANCEA;
struct DIDEVICEOBJECTINSTANCEA;
struct DIEFFECT;
struct DIEFFECTINFOA;
struct DIEFFESCAPE;
struct DIFILEEFFECT;
struct DIACTIONFORMATA;
struct DIDEVICEIMAGEINFOHEADERA;
struct DICONFIGUREDEVICESPARAMSA;
struct IDirectInputEffect;

// In DirectInput's enumerations a callback returns nonzero to go on and zero to stop.
typedef BOOL (CALLBACK* LPDIENUMDEVICESCALLBACKA)(const DIDEVICEINSTANCEA*, LPVOID);
typedef BOOL (CALLBACK* LPDIENUMDEVICEOBJECTSCALLBACKA)(const DIDEVICEOBJECTINSTANCEA*, LPVOID);
typedef BOOL (CALLBACK* LPDIENUMEFFECTSCALLBACKA)(const DIEFFECTINFOA*, LPVOID);
typedef BOOL (CALLBACK* LPDIENUMCREATEDEFFECTOBJECTSCALLBACK)(IDirectInputEffect*, LPVOID);
typedef BOOL (CALLBACK* LPDIENUMEFFECTSINFILECALLBACK)(const DIFILEEFFECT*, LPVOID);
typedef BOOL (CALLBACK* LPDICONFIGUREDEVICESCALLBACK)(IUnknown*, LPVOID);

// Declared ahead because the next callback type takes a device pointer before the interface is
// defined.
struct IDirectInputDevice8A;
typedef BOOL (CALLBACK* LPDIENUMDEVICESBYSEMANTICSCBA)(const DIDEVICEINSTANCEA*, IDirectInputDevice8A*, DWORD, DWORD, LPVOID);

// The device: 32 slots.
struct IDirectInputDevice8A : public IUnknown {
    // The three IUnknown methods come first, then these 29. Calls go by position in the table, so
    // reordering, inserting or dropping a method, even an unimplemented one, shifts the later ones
    // for code built against the old order.
    virtual HRESULT STDMETHODCALLTYPE GetCapabilities(DIDEVCAPS* lpDIDevCaps) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA lpCallback, LPVOID pvRef, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProperty(const GUID* rguidProp, LPDIPROPHEADER pdiph) = 0;
    // The header is const and of the base type; its dwSize tells how much data follows it.
    virtual HRESULT STDMETHODCALLTYPE SetProperty(const GUID* rguidProp, LPCDIPROPHEADER pdiph) = 0;
    // DirectInput needs a data format before this succeeds, so the usual order is SetDataFormat,
    // SetCooperativeLevel, SetProperty, Acquire, then reads.
    virtual HRESULT STDMETHODCALLTYPE Acquire() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unacquire() = 0;
    // Gives the state at this moment, so a key pressed and released between two calls goes unseen;
    // GetDeviceData keeps such changes.
    virtual HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD cbData, LPVOID lpvData) = 0;
    // On entry pdwInOut holds the room in rgdod, counted in records; on return, the number
    // delivered. A loop must set it again before each call, or the last count becomes the new
    // limit.
    virtual HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD cbObjectData, LPDIDEVICEOBJECTDATA rgdod, DWORD* pdwInOut,
                                                    DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT lpdf) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE hEvent) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetObjectInfo(DIDEVICEOBJECTINSTANCEA* pdidoi, DWORD dwObj, DWORD dwHow) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeviceInfo(DIDEVICEINSTANCEA* pdidi) = 0;
    virtual HRESULT STDMETHODCALLTYPE RunControlPanel(HWND hwndOwner, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE hinst, DWORD dwVersion, REFGUID rguid) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID rguid, const DIEFFECT* lpeff, IDirectInputEffect** ppdeff,
                                                   LPUNKNOWN punkOuter) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKA lpCallback, LPVOID pvRef, DWORD dwEffType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEffectInfo(DIEFFECTINFOA* pdei, REFGUID rguid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetForceFeedbackState(DWORD* pdwOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK lpCallback,
                                                               LPVOID pvRef, DWORD fl) = 0;
    virtual HRESULT STDMETHODCALLTYPE Escape(DIEFFESCAPE* pesc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Poll() = 0;
    virtual HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD cbObjectData, LPCDIDEVICEOBJECTDATA rgdod, DWORD* pdwInOut,
                                                     DWORD fl) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumEffectsInFile(LPCSTR lpszFileName, LPDIENUMEFFECTSINFILECALLBACK pec,
                                                        LPVOID pvRef, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteEffectToFile(LPCSTR lpszFileName, DWORD dwEntries, DIFILEEFFECT* rgDiFileEft,
                                                        DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildActionMap(DIACTIONFORMATA* lpdiaf, LPCSTR lpszUserName, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetActionMap(DIACTIONFORMATA* lpdiaf, LPCSTR lpszUserName, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetImageInfo(DIDEVICEIMAGEINFOHEADERA* lpdiDevImageInfoHeader) = 0;
};
typedef IDirectInputDevice8A* LPDIRECTINPUTDEVICE8A;

// The DirectInput object: 11 slots.
struct IDirectInput8A : public IUnknown {
    // The new device comes back through the second argument with a reference that the caller must
    // Release.
    virtual HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice,
                                                   LPUNKNOWN pUnkOuter) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDevices(DWORD dwDevType, LPDIENUMDEVICESCALLBACKA lpCallback, LPVOID pvRef,
                                                  DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID rguidInstance) = 0;
    virtual HRESULT STDMETHODCALLTYPE RunControlPanel(HWND hwndOwner, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE hinst, DWORD dwVersion) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindDevice(REFGUID rguidClass, LPCSTR ptszName, GUID* pguidInstance) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR ptszUserName, DIACTIONFORMATA* lpdiActionFormat,
                                                             LPDIENUMDEVICESBYSEMANTICSCBA lpCallback, LPVOID pvRef,
                                                             DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK lpdiCallback,
                                                       DICONFIGUREDEVICESPARAMSA* lpdiCDParams, DWORD dwFlags,
                                                       LPVOID pvRefData) = 0;
};
typedef IDirectInput8A* LPDIRECTINPUT8A;

// The unsuffixed names map to the ANSI interfaces whether or not UNICODE is defined. Being macros,
// they replace these words in all code after the include.
#define IDirectInput8        IDirectInput8A
#define IDirectInputDevice8  IDirectInputDevice8A
#define IID_IDirectInput8    IID_IDirectInput8A
#define LPDIRECTINPUT8       LPDIRECTINPUT8A
#define LPDIRECTINPUTDEVICE8 LPDIRECTINPUTDEVICE8A

#ifdef __cplusplus
extern "C" {
#endif

// riidltf selects the interface and ppvOut receives it untyped, so the identifier must match the
// pointer type the caller casts from.
HRESULT WINAPI DirectInput8Create(HINSTANCE hinst, DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut, LPUNKNOWN punkOuter);

// The standard formats. This platform knows them by their data size (256
// key bytes, DIMOUSESTATE, DIJOYSTATE); their object lists are left empty.
extern const DIDATAFORMAT c_dfDIKeyboard;
// Sets up 16-byte reads into a DIMOUSESTATE.
extern const DIDATAFORMAT c_dfDIMouse;
extern const DIDATAFORMAT c_dfDIJoystick;

#ifdef __cplusplus
}
#endif

// Keyboard scan codes (the keyboard's set-1 codes, extended keys with 0x80).
#define DIK_ESCAPE       0x01
// A code is also the key's index in the 256-byte keyboard state, where bit 0x80 means down. The
// digits 1 to 9 have code digit + 1, but 0 comes after 9 at 0x0B.
#define DIK_1            0x02
#define DIK_2            0x03
#define DIK_3            0x04
#define DIK_4            0x05
#define DIK_5            0x06
#define DIK_6            0x07
#define DIK_7            0x08
#define DIK_8            0x09
#define DIK_9            0x0A
#define DIK_0            0x0B
#define DIK_MINUS        0x0C
#define DIK_EQUALS       0x0D
#define DIK_BACK         0x0E
#define DIK_TAB          0x0F
// Letters are numbered along the keyboard rows, not the alphabet, so a code cannot be computed
// from a character; it names a key position, whatever the layout prints there.
#define DIK_Q            0x10
#define DIK_W            0x11
#define DIK_E            0x12
#define DIK_R            0x13
#define DIK_T            0x14
#define DIK_Y            0x15
#define DIK_U            0x16
#define DIK_I            0x17
#define DIK_O            0x18
#define DIK_P            0x19
#define DIK_LBRACKET     0x1A
#define DIK_RBRACKET     0x1B
#define DIK_RETURN       0x1C
#define DIK_LCONTROL     0x1D
#define DIK_A            0x1E
#define DIK_S            0x1F
#define DIK_D            0x20
#define DIK_F            0x21
#define DIK_G            0x22
#define DIK_H            0x23
#define DIK_J            0x24
#define DIK_K            0x25
#define DIK_L            0x26
#define DIK_SEMICOLON    0x27
#define DIK_APOSTROPHE   0x28
#define DIK_GRAVE        0x29
#define DIK_LSHIFT       0x2A
#define DIK_BACKSLASH    0x2B
#define DIK_Z            0x2C
#define DIK_X            0x2D
#define DIK_C            0x2E
#define DIK_V            0x2F
#define DIK_B            0x30
#define DIK_N            0x31
#define DIK_M            0x32
#define DIK_COMMA        0x33
#define DIK_PERIOD       0x34
#define DIK_SLASH        0x35
#define DIK_RSHIFT       0x36
#define DIK_MULTIPLY     0x37
#define DIK_LMENU        0x38
#define DIK_SPACE        0x39
#define DIK_CAPITAL      0x3A
#define DIK_F1           0x3B
#define DIK_F2           0x3C
#define DIK_F3           0x3D
#define DIK_F4           0x3E
#define DIK_F5           0x3F
#define DIK_F6           0x40
#define DIK_F7           0x41
#define DIK_F8           0x42
#define DIK_F9           0x43
#define DIK_F10          0x44
// F1 to F10 run without a gap from 0x3B, but F11 is 0x57, so adding 10 to DIK_F1 gives
// DIK_NUMLOCK.
#define DIK_NUMLOCK      0x45
#define DIK_SCROLL       0x46
// The keypad codes go row by row from the top, with subtract and add between the rows, so a digit
// needs a table and not arithmetic.
#define DIK_NUMPAD7      0x47
#define DIK_NUMPAD8      0x48
#define DIK_NUMPAD9      0x49
#define DIK_SUBTRACT     0x4A
#define DIK_NUMPAD4      0x4B
#define DIK_NUMPAD5      0x4C
#define DIK_NUMPAD6      0x4D
#define DIK_ADD          0x4E
#define DIK_NUMPAD1      0x4F
#define DIK_NUMPAD2      0x50
#define DIK_NUMPAD3      0x51
#define DIK_NUMPAD0      0x52
#define DIK_DECIMAL      0x53
#define DIK_OEM_102      0x56
#define DIK_F11          0x57
#define DIK_F12          0x58
#define DIK_F13          0x64
#define DIK_F14          0x65
#define DIK_F15          0x66
#define DIK_KANA         0x70
#define DIK_ABNT_C1      0x73
#define DIK_CONVERT      0x79
#define DIK_NOCONVERT    0x7B
#define DIK_YEN          0x7D
#define DIK_ABNT_C2      0x7E
#define DIK_NUMPADEQUALS 0x8D
#define DIK_PREVTRACK    0x90
#define DIK_NEXTTRACK    0x99
// Main Enter 0x1C with 0x80 added gives 0x9C; right Control is likewise 0x1D + 0x80 = 0x9D.
#define DIK_NUMPADENTER  0x9C
#define DIK_RCONTROL     0x9D
#define DIK_MUTE         0xA0
#define DIK_CALCULATOR   0xA1
#define DIK_PLAYPAUSE    0xA2
#define DIK_MEDIASTOP    0xA4
#define DIK_VOLUMEDOWN   0xAE
#define DIK_VOLUMEUP     0xB0
#define DIK_WEBHOME      0xB2
#define DIK_NUMPADCOMMA  0xB3
#define DIK_DIVIDE       0xB5
#define DIK_SYSRQ        0xB7
#define DIK_RMENU        0xB8
#define DIK_PAUSE        0xC5
// The navigation keys share their low seven bits with the keypad: Home 0xC7 is keypad 7 (0x47)
// plus 0x80. Masking off the top bit would merge the two.
#define DIK_HOME         0xC7
#define DIK_UP           0xC8
#define DIK_PRIOR        0xC9
#define DIK_LEFT         0xCB
#define DIK_RIGHT        0xCD
#define DIK_END          0xCF
#define DIK_DOWN         0xD0
#define DIK_NEXT         0xD1
#define DIK_INSERT       0xD2
#define DIK_DELETE       0xD3
#define DIK_LWIN         0xDB
#define DIK_RWIN         0xDC
#define DIK_APPS         0xDD
#define DIK_POWER        0xDE
#define DIK_SLEEP        0xDF
#define DIK_WAKE         0xE3
#define DIK_WEBSEARCH    0xE5
#define DIK_WEBFAVORITES 0xE6
#define DIK_WEBREFRESH   0xE7
#define DIK_WEBSTOP      0xE8
#define DIK_WEBFORWARD   0xE9
#define DIK_WEBBACK      0xEA
#define DIK_MYCOMPUTER   0xEB
#define DIK_MAIL         0xEC
#define DIK_MEDIASELECT  0xED
