// What the device's buffers, textures and surfaces share: their device and
// the reference a resource holds on it, private data, priority, log labels,
// and the QueryInterface answer along their chain.
#pragma once

#include <com_ref.h>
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
    // The owner's last act: the device may go with it.
    void Release();

private:
    D3D8Device* m_device;
};

// True when riid is IUnknown or one of iids.
bool AnswersTo(REFIID riid, std::initializer_list<const IID*> iids);

// The log labels of the methods an interface shares with the others, made
// when the program is compiled.
struct ResourceLabels {
    const char* getDevice;
    const char* setPrivateData;
    const char* getPrivateData;
    const char* freePrivateData;
    const char* lock;
    const char* unlock;
};
#define D3D8_RESOURCE_LABELS(interface, lock, unlock)                                                      \
    ResourceLabels                                                                                         \
    {                                                                                                      \
        interface "::GetDevice", interface "::SetPrivateData", interface "::GetPrivateData",               \
            interface "::FreePrivateData", interface "::" lock, interface "::" unlock                      \
    }

// GetDevice and the private data for Base, a published interface or a class
// over one that adds no slot: the surfaces' share, and the resources'.
template <class Base>
class DeviceChild : public Base {
public:
    HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** ppDevice) override;
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData,
                                             DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) override;
    HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID refguid) override;

    D3D8Device& Device() const { return *m_device; }

protected:
    DeviceChild(D3D8Device* device, const ResourceLabels& labels) : m_device(device), m_labels(labels) {}

    D3D8Device*           m_device;
    const ResourceLabels& m_labels;
    PrivateData           m_private;
};

// What IDirect3DResource8 adds for buffers and textures: one reference on the
// device for the object's life, the priority and PreLoad, and the count.
template <class Interface>
class D3D8Resource : public DeviceChild<ComRef<Interface>> {
public:
    DWORD STDMETHODCALLTYPE SetPriority(DWORD PriorityNew) override;
    DWORD STDMETHODCALLTYPE GetPriority() override;
    void STDMETHODCALLTYPE  PreLoad() override;

    ULONG Retain() { return ComRef<Interface>::AddRef(); }
    ULONG Drop() { return ComRef<Interface>::Release(); }

protected:
    D3D8Resource(D3D8Device* device, const ResourceLabels& labels);
    // Drops the device's reference last, after the derived object's clean-up.
    ~D3D8Resource() override;

private:
    DeviceHold m_hold;
    DWORD      m_priority = 0;
};
