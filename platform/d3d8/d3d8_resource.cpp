#include "d3d8_resource.h"

#include "d3d8_device.h"
#include "d3d8_log.h"

#include <string.h>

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
        m_entries.erase(m_entries.begin() + i);
        return D3D_OK;
    }
    return D3DERR_NOTFOUND;
}

DeviceHold::DeviceHold(D3D8Device* device) : m_device(device)
{
    m_device->Retain();
}

HRESULT DeviceHold::GetDevice(const char* method, IDirect3DDevice8** device) const
{
    if (!device) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the device");
    m_device->Retain();
    *device = m_device;
    return D3D_OK;
}

void DeviceHold::Release()
{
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
