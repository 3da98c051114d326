// The hook core and its units on the real stand-in: registration by name, the
// slots the hooks sit in, what a hook hands a handler, faults, chained
// installation and the single-instance guard.
#include "hooked_device_fixture.h"

#include "preload_list.h"
#include "vtable_slot.h"

#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// One name pair, and whether registration should find a hook for it.
struct NameCase {
    const char* interfaceName;
    const char* method;
    bool        known;
};

// What the device hooks handed the last handler.
std::vector<uintptr_t> g_block;
// The same four values as g_block, but taken from the typed parameters, so the two ways a handler
// receives a call can be compared.
std::vector<uintptr_t> g_arguments;
// Address of the entry that holds the real method, as registration returned it. It must be set
// before RecordDrawPrimitive can run.
void**                 g_realEntry;

HRESULT RecordDrawPrimitive(void* block, IDirect3DDevice8* device, D3DPRIMITIVETYPE type, UINT start, UINT count)
{
    // Reads the block as pointer-sized words: the device, then the three arguments of the call.
    const uintptr_t* words = (const uintptr_t*)block;
    g_block.assign(words, words + 4);
    g_arguments = {(uintptr_t)device, (uintptr_t)type, start, count};
    // Goes through the saved entry. Calling device->DrawPrimitive here would land in the hook and
    // come back to this handler without end.
    return HookOf<decltype(&IDirect3DDevice8::DrawPrimitive)>::Real(*g_realEntry)(device, type, start, count);
}

// These two throw to show that a C++ exception in a handler doesn't reach the code that called the
// method.
HRESULT ThrowingBeginScene(void*, IDirect3DDevice8*) { throw std::runtime_error("handler fault"); }
ULONG   ThrowingRelease(void*, IDirect3DDevice8*) { throw std::runtime_error("handler fault"); }

// A handler that only says it was reached.
int g_reached;
// Doesn't call the real method, so the device never sees the scene calls it answers.
HRESULT Reached(void*, IDirect3DDevice8*) { ++g_reached; return D3D_OK; }
// Same as Reached, with the parameters of DrawPrimitive: a handler has to match the signature of
// the method it stands in for.
HRESULT ReachedDraw(void*, IDirect3DDevice8*, D3DPRIMITIVETYPE, UINT, UINT) { ++g_reached; return D3D_OK; }

class HookCore : public HookedDeviceTest {};

} // namespace

TEST_F(HookCore, HandlersAreRegisteredByInterfaceAndMethodName)
{
    // Names must match exactly, including case. Clear is a real device method but has no hook, and
    // DirectInput8Create is a plain function, so its method name is empty.
    const NameCase cases[] = {
        {"IDirect3DDevice8", "Present", true},       {"IDirect3DDevice8", "Clear", false},
        {"IDirect3DDevice8", "DrawPrimitive", true}, {"IDirect3DDevice8", "drawprimitive", false},
        {"IDirect3D8", "CreateDevice", true},        {"IDirect3DTexture8", "GetSurfaceLevel", true},
        {"IDirect3DSurface8", "UnlockRect", true},   {"IDirectSoundBuffer8", "Play", true},
        {"IDirectInput8A", "EnumDevices", true},     {"IDirectSound8", "CreateSoundBuffer", false},
        {"IDirect3DDevice", "Present", false},       {"DirectInput8Create", "", true},
    };
    for (const NameCase& c : cases) {
        // Reached has the wrong signature for many of these methods. That does no harm because
        // none is called before the handler is removed again.
        void** real = SetComFuncTrap(c.interfaceName, c.method, (void*)&Reached);
        EXPECT_EQ(real != nullptr, c.known) << c.interfaceName << "::" << c.method;
        SetComFuncTrap(c.interfaceName, c.method, nullptr);
    }
    // A null name must be refused before any comparison reads it.
    EXPECT_EQ(SetComFuncTrap(nullptr, "Present", (void*)&Reached), nullptr);
    EXPECT_EQ(SetComFuncTrap("IDirect3DDevice8", nullptr, (void*)&Reached), nullptr);
}

// The input creation handler calls the real function through the variable
// registration hands back; with it unregistered, the replacement forwards.
TEST_F(HookCore, TheInputCreationReplacementReachesTheRealFunction)
{
    void** real = SetComFuncTrap("DirectInput8Create", "", (void*)&Reached);
    ASSERT_NE(real, nullptr);
    // The result is the address of a variable, so the real function is one dereference away.
    EXPECT_EQ(*real, (void*)&DirectInput8Create);
    SetComFuncTrap("DirectInput8Create", "", nullptr);
    IDirectInput8A* input = nullptr;
    ASSERT_EQ(KDDX8Hook_DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, (void**)&input, nullptr),
              DI_OK);
    ASSERT_NE(input, nullptr);
    // A count of 0 shows that the replacement kept no reference of its own.
    EXPECT_EQ(input->Release(), 0u);
}

// Each registered device handler is reached by a C++ call of its method: the
// hooks sit in the slots the interface declares.
TEST_F(HookCore, EveryDeviceHookSitsInItsMethodsSlot)
{
    // Each call is an ordinary C++ method call, so the slot it goes through comes from the
    // interface's declaration and not from the hook tables under test.
    struct Call {
        const char*                         method;
        void*                               handler;
        std::function<void(IDirect3DDevice8*)> call;
    };
    const Call calls[] = {
        {"BeginScene", (void*)&Reached, [](IDirect3DDevice8* d) { d->BeginScene(); }},
        {"EndScene", (void*)&Reached, [](IDirect3DDevice8* d) { d->EndScene(); }},
        {"DrawPrimitive", (void*)&ReachedDraw, [](IDirect3DDevice8* d) { d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0); }},
    };
    for (const Call& c : calls) {
        // Reset for each method, so that a count of exactly 1 shows this one call reached its
        // handler once.
        g_reached = 0;
        ASSERT_NE(SetComFuncTrap("IDirect3DDevice8", c.method, c.handler), nullptr);
        c.call(m_device);
        SetComFuncTrap("IDirect3DDevice8", c.method, nullptr);
        EXPECT_EQ(g_reached, 1) << c.method;
    }
    for (int i = 0; i < g_unit_IDirect3DDevice8.hookCount; ++i) {
        const HookSlot& slot = g_unit_IDirect3DDevice8.slots[i];
        // The first word of a COM object points to its method table. The entry at the hook's slot
        // must now be the hook, and the method it displaced must have been saved under the same
        // index.
        EXPECT_EQ((*(void***)m_device)[slot.slot], slot.hook) << slot.method;
        EXPECT_NE(g_unit_IDirect3DDevice8.real[slot.slot], nullptr) << slot.method;
    }
}

TEST_F(HookCore, AHandlerGetsTheArgumentBlockAndCallsTheRealMethod)
{
    // The returned entry goes into the global because the handler has no other way to the real
    // method.
    g_realEntry = SetComFuncTrap("IDirect3DDevice8", "DrawPrimitive", (void*)&RecordDrawPrimitive);
    ASSERT_NE(g_realEntry, nullptr);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    // No stream is set: the real method refuses, and its answer comes back.
    const HRESULT result = m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 3, 7);
    m_device->EndScene();
    EXPECT_EQ(result, D3DERR_INVALIDCALL);
    // The device comes first because a COM method takes its object as the first argument.
    const std::vector<uintptr_t> expected = {(uintptr_t)m_device, D3DPT_TRIANGLESTRIP, 3, 7};
    EXPECT_EQ(g_block, expected);
    EXPECT_EQ(g_arguments, expected);

    // Unregistered, the hook is transparent again.
    SetComFuncTrap("IDirect3DDevice8", "DrawPrimitive", nullptr);
    // Emptied so that any call still reaching the recorder would show up as new content.
    g_block.clear();
    EXPECT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0), D3D_OK);
    m_device->EndScene();
    EXPECT_TRUE(g_block.empty());
}

TEST_F(HookCore, AFaultInAHandlerIsLoggedAndAnsweredAsAnInvalidCall)
{
    SetComFuncTrap("IDirect3DDevice8", "BeginScene", (void*)&ThrowingBeginScene);
    EXPECT_EQ(m_device->BeginScene(), D3DERR_INVALIDCALL);
    // The log has to name the hook in which the fault happened, as well as the interface it
    // belongs to.
    EXPECT_NE(HookLog().find("KDDX8Hook_IDirect3DDevice8_BeginScene"), std::string::npos) << HookLog();
    EXPECT_NE(HookLog().find("KD_IDirect3DDevice8"), std::string::npos);

    // Release answers the count the device still has.
    SetComFuncTrap("IDirect3DDevice8", "Release", (void*)&ThrowingRelease);
    // Raises the count from 1 to 2. The faulting Release never reaches the real one, so it must
    // answer 2, and the real call after it then goes down to 1.
    m_device->AddRef();
    EXPECT_EQ(m_device->Release(), 2u);
    SetComFuncTrap("IDirect3DDevice8", "Release", nullptr);
    EXPECT_EQ(m_device->Release(), 1u);
    EXPECT_NE(HookLog().find("KD_IDirect3DDevice8_Release"), std::string::npos) << HookLog();
}

// A second device shares the first one's table: installing again writes
// nothing and keeps the real methods found first.
TEST_F(HookCore, ASecondDeviceOfTheClassKeepsTheFirstRealMethods)
{
    // Copies the saved methods, 97 being the number of entries in the device interface's table, to
    // compare them after the second installation.
    const std::vector<void*> real(g_unit_IDirect3DDevice8.real, g_unit_IDirect3DDevice8.real + 97);
    D3DPRESENT_PARAMETERS params = WindowedParams();
    IDirect3DDevice8*     second = nullptr;
    ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, SecondWindow(),
                                  D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &second),
              D3D_OK);
    EXPECT_EQ(*(void**)second, *(void**)m_device) << "one implementation class a interface";
    // 0 means no slot was written. Installing anew would save the hooks as the real methods, and
    // each hook would then call itself.
    EXPECT_EQ(SetComFuncTrap_IDirect3DDevice8(second), 0);
    EXPECT_EQ(std::vector<void*>(g_unit_IDirect3DDevice8.real, g_unit_IDirect3DDevice8.real + 97), real);

    g_reached = 0;
    // One registration serves both devices, since they share the table the hook sits in: two
    // calls, count 2.
    SetComFuncTrap("IDirect3DDevice8", "BeginScene", (void*)&Reached);
    second->BeginScene();
    m_device->BeginScene();
    EXPECT_EQ(g_reached, 2);
    EXPECT_EQ(second->Release(), 0u);
}

// The real methods belong to one table: an object of another class is refused.
TEST_F(HookCore, AnObjectOfAnotherClassIsNotInstalled)
{
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    // The cast is deliberately wrong: a texture's table has other methods at the device's slots,
    // so writing hooks there would corrupt it.
    EXPECT_EQ(SetComFuncTrap_IDirect3DDevice8((IDirect3DDevice8*)texture), 0);
    // The refusal is logged under the full signature of the installing function.
    EXPECT_NE(HookLog().find("SetComFuncTrap_IDirect3DDevice8(IDirect3DDevice8* lp_IDirect3DDevice8)"),
              std::string::npos)
        << HookLog();
    texture->Release();
}

// Creation hooks install the new object's unit after a successful call only:
// a failed one leaves whatever its out pointer held alone.
TEST_F(HookCore, ObjectsHandedOutAreInstalledOnlyWhenTheCallSucceeds)
{
    IDirect3DTexture8* texture = (IDirect3DTexture8*)&g_reached;   // not an object: installing it would fault
    // Zero sizes and a made-up format make the creation fail.
    EXPECT_NE(m_device->CreateTexture(0, 0, 1, 0, (D3DFORMAT)12345, D3DPOOL_MANAGED, &texture), D3D_OK);

    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    // No test code installs the texture unit; the CreateTexture hook did it when the call
    // returned. The level below is hooked the same way by GetSurfaceLevel.
    EXPECT_EQ(g_unit_IDirect3DTexture8.table, *(void**)texture);
    IDirect3DSurface8* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    EXPECT_EQ(g_unit_IDirect3DSurface8.table, *(void**)level);
    // UnlockRect is slot 10 of the surface interface, counting from the three IUnknown methods,
    // and the second hook in the unit's list.
    EXPECT_EQ((*(void***)level)[10], g_unit_IDirect3DSurface8.slots[1].hook) << "UnlockRect";
    level->Release();
    texture->Release();
}

// The Direct3D object from the creation replacement hooks its devices.
TEST_F(HookCore, TheCreationReplacementHooksTheDirect3DObjectAndItsDevices)
{
    IDirect3D8* direct3d = KDDX8Hook_Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(direct3d, nullptr);
    // CreateDevice is slot 15 of IDirect3D8, counted from 0.
    EXPECT_EQ((*(void***)direct3d)[15], g_unit_IDirect3D8.slots[1].hook) << "CreateDevice";
    g_reached = 0;
    // The handler is registered before the device exists: handlers belong to the unit, not to one
    // object.
    SetComFuncTrap("IDirect3DDevice8", "EndScene", (void*)&Reached);
    D3DPRESENT_PARAMETERS params = WindowedParams();
    IDirect3DDevice8*     device = nullptr;
    ASSERT_EQ(direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, SecondWindow(),
                                     D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
              D3D_OK);
    device->EndScene();
    EXPECT_EQ(g_reached, 1);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(direct3d->Release(), 0u);
}

TEST(VtableSlot, WritesReadOnlyMemoryAndPutsItsProtectionBack)
{
    const long page = sysconf(_SC_PAGESIZE);
    // Memory from mmap starts on a page boundary, which mprotect requires, and the page holds
    // nothing but this table.
    void** table = (void**)mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(table, MAP_FAILED);
    int a, b;
    // The old entry has to be stored while the page is still writable.
    table[3] = &a;
    ASSERT_EQ(mprotect(table, page, PROT_READ), 0);

    // A successful write returns the entry it replaced, which is how a caller gets hold of the
    // real method.
    EXPECT_EQ(WriteVtableSlot(&table[3], &b), &a);
    EXPECT_EQ(table[3], &b);
    // Still read-only: making it writable again must be a change.
    FILE* maps = fopen("/proc/self/maps", "r");
    char  line[512];
    bool  readOnly = false;
    while (fgets(line, sizeof line, maps)) {
        unsigned long begin;
        char          perms[5];
        // %*x skips the end address without being counted, so a full match gives 2. perms has room
        // for four letters and the terminator.
        if (sscanf(line, "%lx-%*x %4s", &begin, perms) == 2 && begin == (unsigned long)table)
            readOnly = perms[0] == 'r' && perms[1] == '-';
    }
    fclose(maps);
    EXPECT_TRUE(readOnly);

    // A null slot or a null entry is refused, and so is the unmapped page further down; null is
    // the failure answer for all three.
    EXPECT_EQ(WriteVtableSlot(nullptr, &b), nullptr);
    EXPECT_EQ(WriteVtableSlot(&table[3], nullptr), nullptr);
    munmap(table, page);
    EXPECT_EQ(WriteVtableSlot(&table[3], &b), nullptr) << "memory that is not mapped";
}

TEST(PreloadList, TheOverlaysEntryLeavesTheRestStays)
{
    struct Case {
        const char* list;
        const char* kept;
    };
    // Entries may be separated by spaces or colons. The overlay's own entry is known by its file
    // name even without the folder, but the whole name must match, so the .so.old file stays.
    const Case cases[] = {
        {"/game/overlay/libKDKernel_dx8.so", ""},
        {"/usr/lib/libasan.so.8 /game/overlay/libKDKernel_dx8.so", "/usr/lib/libasan.so.8"},
        {"/game/overlay/libKDKernel_dx8.so:/b/libother.so", "/b/libother.so"},
        {"libKDKernel_dx8.so  /b/libKDKernel_dx8.so.old", "/b/libKDKernel_dx8.so.old"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PreloadWithout(c.list, "/game/overlay/libKDKernel_dx8.so"), c.kept) << c.list;
}
