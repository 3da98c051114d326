// What the device's resources share: the reference each holds on its device,
// private data, priority, and the QueryInterface answer along their chain.
#pragma once

#include <d3d8.h>

#include <initializer_list>
#include <vector>

class D3D8Device;

// SetPrivateData's store. Data set with D3DSPD_IUNKNOWN is an interface the
// store holds a reference on.
class PrivateData {
public:
    PrivateData() = default;
    PrivateData(const PrivateData&) = delete;
    PrivateData& operator=(const PrivateData&) = delete;
    ~PrivateData();

    HRESULT Set(const char* method, REFGUID guid, const void* data, DWORD size, DWORD flags);
    HRESULT Get(const char* method, REFGUID guid, void* data, DWORD* size) const;
    HRESULT Free(const char* method, REFGUID guid);

private:
    struct Entry {
        GUID              guid;
        std::vector<BYTE> bytes;
        IUnknown*         object;   // set for D3DSPD_IUNKNOWN data
    };

    Entry* Find(REFGUID guid);
    static void Drop(Entry& entry);

    std::vector<Entry> m_entries;
};

// Holds one reference on the device from construction until Release.
class DeviceHold {
public:
    explicit DeviceHold(D3D8Device* device);
    // Releases what Release has not: an owner whose construction threw.
    ~DeviceHold() { Release(); }
    DeviceHold(const DeviceHold&) = delete;
    DeviceHold& operator=(const DeviceHold&) = delete;

    D3D8Device* Device() const { return m_device; }
    HRESULT     GetDevice(const char* method, IDirect3DDevice8** device) const;
    // The owner's last act: the device may go with it.
    void Release();

private:
    D3D8Device* m_device;
};

// True when riid is IUnknown or one of iids.
bool AnswersTo(REFIID riid, std::initializer_list<const IID*> iids);
