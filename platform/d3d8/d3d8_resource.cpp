/*
 * Implements the bookkeeping that device resources share, most of it about who holds a reference
 * on what. DeviceChild forwards the private data calls to its PrivateData store, which keeps
 * copied bytes or a counted interface per GUID. D3D8Resource adds a DeviceHold, which retains the
 * device at construction and drops it once, at the end of the resource's destructor. DeviceChild
 * alone takes no such reference.
 */
#include "d3d8_resource.h"

#include "d3d8_device.h"
#include "d3d8_log.h"

#include <string.h>

#include <utility>

PrivateData::~PrivateData()
{
    for (Entry& e : m_entries) Drop(e);
}

PrivateData::Entry* PrivateData::Find(REFGUID guid)
{
    for (Entry& e : m_entries)
        if (e.guid == guid) return &e;
    return nullptr;
}

void PrivateData::Drop(Entry& entry)
{
    if (entry.object) entry.object->Release();
    entry.object = nullptr;
}

// Replaces whatever the GUID held before. The arguments are checked before Free runs, so a refused
// call leaves the old data in place. Null data with size 0 passes and stores an empty entry,
// unless D3DSPD_IUNKNOWN is set.
HRESULT PrivateData::Set(const char* method, REFGUID guid, const void* data, DWORD size, DWORD flags)
{
    bool isObject = (flags & D3DSPD_IUNKNOWN) != 0;
    if (!data && size) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no data for %u bytes", (unsigned)size);
    if (isObject && (size != sizeof(IUnknown*) || !data))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "D3DSPD_IUNKNOWN needs an interface pointer");

    Free(method, guid);
    Entry entry;
    entry.guid   = guid;
    entry.object = nullptr;
    if (isObject) {
        // The data is the interface pointer itself.
        entry.object = (IUnknown*)data;
        entry.object->AddRef();
        entry.bytes.resize(sizeof(IUnknown*));
        memcpy(entry.bytes.data(), &entry.object, sizeof(IUnknown*));
    } else {
        entry.bytes.assign((const BYTE*)data, (const BYTE*)data + size);
    }
    m_entries.push_back(std::move(entry));
    return D3D_OK;
}

// Null data asks for the size alone. With 16 bytes stored and *size at 8, nothing is copied, *size
// becomes 16 and the result is D3DERR_MOREDATA.
HRESULT PrivateData::Get(const char* method, REFGUID guid, void* data, DWORD* size) const
{
    if (!size) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no size");
    for (const Entry& e : m_entries) {
        if (e.guid != guid) continue;
        DWORD needed = (DWORD)e.bytes.size();
        if (!data) {
            *size = needed;
            return D3D_OK;
        }
        if (*size < needed) {
            *size = needed;
            return D3DERR_MOREDATA;
        }
        memcpy(data, e.bytes.data(), needed);
        *size = needed;
        // The caller receives a reference of its own on the interface and has to release it.
        if (e.object) e.object->AddRef();
        return D3D_OK;
    }
    return D3DERR_NOTFOUND;
}

HRESULT PrivateData::Free(const char*, REFGUID guid)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].guid != guid) continue;
        Drop(m_entries[i]);
        // Set frees a GUID before adding it, so there is at most one entry to remove and the loop
        // can stop here.
        m_entries.erase(m_entries.begin() + i);
        return D3D_OK;
    }
    return D3DERR_NOTFOUND;
}

DeviceHold::DeviceHold(D3D8Device* device) : m_device(device)
{
    m_device->Retain();
}

void DeviceHold::Release()
{
    // The member is cleared before the drop, so a second call, such as the one from the
    // destructor, does nothing.
    D3D8Device* device = m_device;
    m_device = nullptr;
    if (device) device->Drop();
}

bool AnswersTo(REFIID riid, std::initializer_list<const IID*> iids)
{
    if (riid == IID_IUnknown) return true;
    for (const IID* iid : iids)
        if (riid == *iid) return true;
    return false;
}

template <class Base>
HRESULT DeviceChild<Base>::GetDevice(IDirect3DDevice8** ppDevice)
{
    if (!ppDevice) return D3D8Misuse(m_labels.getDevice, D3DERR_INVALIDCALL, "no place for the device");
    // This reference belongs to the caller, separate from any the resource holds.
    m_device->Retain();
    *ppDevice = m_device;
    return D3D_OK;
}

template <class Base>
HRESULT DeviceChild<Base>::SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData, DWORD Flags)
{
    return m_private.Set(m_labels.setPrivateData, refguid, pData, SizeOfData, Flags);
}

template <class Base>
HRESULT DeviceChild<Base>::GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData)
{
    return m_private.Get(m_labels.getPrivateData, refguid, pData, pSizeOfData);
}

template <class Base>
HRESULT DeviceChild<Base>::FreePrivateData(REFGUID refguid)
{
    return m_private.Free(m_labels.freePrivateData, refguid);
}

template <class Interface>
D3D8Resource<Interface>::D3D8Resource(D3D8Device* device, const ResourceLabels& labels)
    : DeviceChild<ComRef<Interface>>(device, labels), m_hold(device)
{
}

template <class Interface>
D3D8Resource<Interface>::~D3D8Resource()
{
    m_hold.Release();
}

template <class Interface>
DWORD D3D8Resource<Interface>::SetPriority(DWORD PriorityNew)
{
    return std::exchange(m_priority, PriorityNew);
}

template <class Interface>
DWORD D3D8Resource<Interface>::GetPriority()
{
    return m_priority;
}

// Every resource lives where GL keeps it: there is nothing to load ahead.
template <class Interface>
void D3D8Resource<Interface>::PreLoad()
{
}

// The member bodies are in this source file, so other files can link only to the instantiations
// listed here; a new interface needs its own line.
template class DeviceChild<IDirect3DSurface8>;
template class DeviceChild<ComRef<IDirect3DTexture8>>;
template class DeviceChild<ComRef<IDirect3DVertexBuffer8>>;
template class DeviceChild<ComRef<IDirect3DIndexBuffer8>>;
template class D3D8Resource<IDirect3DTexture8>;
template class D3D8Resource<IDirect3DVertexBuffer8>;
template class D3D8Resource<IDirect3DIndexBuffer8>;
