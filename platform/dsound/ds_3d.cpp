// IDirectSound3DBuffer and IDirectSound3DListener: views on the 3-D settings
// of a secondary buffer and of the device. Distances attenuate as
// DirectSound's do: min / (min + rolloff x (clamp(d, min, max) - min)),
// which is OpenAL's inverse-distance-clamped model.
#include "ds_internal.h"

namespace {

// Judges a whole parameter set, whichever field was changed. Position, velocity and cone
// orientation have no range and are not looked at.
bool ValidSpatial(const DS3DBUFFER& p)
{
    // The angles and the mode are unsigned, so an upper bound is enough: a cone of 360 degrees
    // passes and 361 does not. Both distances must be above zero, which also turns away NaN,
    // because a comparison with NaN is false.
    return p.dwInsideConeAngle <= DS3D_MAXCONEANGLE && p.dwOutsideConeAngle <= DS3D_MAXCONEANGLE &&
           p.lConeOutsideVolume >= DSBVOLUME_MIN && p.lConeOutsideVolume <= DSBVOLUME_MAX &&
           p.flMinDistance > 0.0f && p.flMaxDistance > 0.0f && p.dwMode <= DS3DMODE_DISABLE;
}

// The listener's counterpart of ValidSpatial, again for the whole set. Its vectors are not looked
// at.
bool ValidListener(const DS3DLISTENER& l)
{
    // Both ends of a range are allowed: a rolloff of 0 or 10 passes, 10.5 does not. The tests are
    // written as what must hold, so a NaN factor fails them.
    return l.flDistanceFactor >= DS3D_MINDISTANCEFACTOR &&
           l.flRolloffFactor >= DS3D_MINROLLOFFFACTOR && l.flRolloffFactor <= DS3D_MAXROLLOFFFACTOR &&
           l.flDopplerFactor >= DS3D_MINDOPPLERFACTOR && l.flDopplerFactor <= DS3D_MAXDOPPLERFACTOR;
}

D3DVECTOR Vector(D3DVALUE x, D3DVALUE y, D3DVALUE z)
{
    return {x, y, z};
}

} // namespace

// -- IDirectSound3DBuffer -----------------------------------------------------

Ds3DBuffer::Ds3DBuffer(DsBuffer* buffer) : m_buffer(buffer)
{
    // The view works on the buffer's own settings, so it holds the buffer for as long as it lives.
    // The destructor's Drop is the other half of this pair.
    m_buffer->Hold();
}

Ds3DBuffer::~Ds3DBuffer()
{
    // Gives back the constructor's hold. The buffer may not outlast this call, so m_buffer must
    // not be used after it.
    m_buffer->Drop();
}

// The common path of the buffer's setters. The caller passes a small function that edits a
// DS3DBUFFER, and TrySet gets it together with the apply flag and ValidSpatial, so a new setter
// needs only its assignment and no range check of its own.
template <class Change>
HRESULT Ds3DBuffer::Set(DWORD apply, Change change)
{
    // Starts false, so ApplySpatial runs only if TrySet says so. The result code alone would not
    // tell, since a deferred change can succeed without taking effect yet.
    bool    applied = false;
    HRESULT hr = m_buffer->Spatial().TrySet("IDirectSound3DBuffer", "3-D parameter out of range", apply, change,
                                            ValidSpatial, applied);
    if (applied) m_buffer->ApplySpatial();
    return hr;
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(riid, IID_IDirectSound3DBuffer, ppvObject);
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetAllParameters(LPDS3DBUFFER pDs3dBuffer)
{
    // The caller must fill in dwSize before the call. The copy below writes a full DS3DBUFFER,
    // which would run past the end of a smaller structure.
    if (!pDs3dBuffer || pDs3dBuffer->dwSize != sizeof(DS3DBUFFER))
        return DsLog("IDirectSound3DBuffer::GetAllParameters", DSERR_INVALIDPARAM, "wrong DS3DBUFFER size");
    *pDs3dBuffer = m_buffer->Spatial().pending;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetConeAngles(LPDWORD pdwInsideConeAngle, LPDWORD pdwOutsideConeAngle)
{
    // Two values are returned, so this does not go through the single-field Get. Both pointers are
    // tested before either is written, so a failed call leaves the caller's variables alone.
    if (!pdwInsideConeAngle || !pdwOutsideConeAngle)
        return DsLog("IDirectSound3DBuffer::GetConeAngles", DSERR_INVALIDPARAM, "null argument");
    *pdwInsideConeAngle  = m_buffer->Spatial().pending.dwInsideConeAngle;
    *pdwOutsideConeAngle = m_buffer->Spatial().pending.dwOutsideConeAngle;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetConeOrientation(D3DVECTOR* pvOrientation)
{
    // Get takes the name to log, the destination and a pointer to the member to read, which lets
    // one helper serve every single-field getter here.
    return m_buffer->Spatial().Get("IDirectSound3DBuffer::GetConeOrientation",
                                   pvOrientation, &DS3DBUFFER::vConeOrientation);
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetConeOutsideVolume(LPLONG plConeOutsideVolume)
{
    return m_buffer->Spatial().Get("IDirectSound3DBuffer::GetConeOutsideVolume",
                                   plConeOutsideVolume, &DS3DBUFFER::lConeOutsideVolume);
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetMaxDistance(D3DVALUE* pflMaxDistance)
{
    return m_buffer->Spatial().Get("IDirectSound3DBuffer::GetMaxDistance", pflMaxDistance, &DS3DBUFFER::flMaxDistance);
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetMinDistance(D3DVALUE* pflMinDistance)
{
    return m_buffer->Spatial().Get("IDirectSound3DBuffer::GetMinDistance", pflMinDistance, &DS3DBUFFER::flMinDistance);
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetMode(LPDWORD pdwMode)
{
    return m_buffer->Spatial().Get("IDirectSound3DBuffer::GetMode", pdwMode, &DS3DBUFFER::dwMode);
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetPosition(D3DVECTOR* pvPosition)
{
    return m_buffer->Spatial().Get("IDirectSound3DBuffer::GetPosition", pvPosition, &DS3DBUFFER::vPosition);
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::GetVelocity(D3DVECTOR* pvVelocity)
{
    return m_buffer->Spatial().Get("IDirectSound3DBuffer::GetVelocity", pvVelocity, &DS3DBUFFER::vVelocity);
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetAllParameters(LPCDS3DBUFFER pcDs3dBuffer, DWORD dwApply)
{
    if (!pcDs3dBuffer || pcDs3dBuffer->dwSize != sizeof(DS3DBUFFER))
        return DsLog("IDirectSound3DBuffer::SetAllParameters", DSERR_INVALIDPARAM, "wrong DS3DBUFFER size");
    // The whole structure is copied, dwSize included, so the size test above also keeps a wrong
    // dwSize out of the settings.
    return Set(dwApply, [&](DS3DBUFFER& p) { p = *pcDs3dBuffer; });
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetConeAngles(DWORD dwInsideConeAngle, DWORD dwOutsideConeAngle, DWORD dwApply)
{
    // Both angles go into one change, so they are judged together: with 90 inside and 400 outside,
    // ValidSpatial sees the pair and returns false because of the 400.
    return Set(dwApply, [&](DS3DBUFFER& p) {
        p.dwInsideConeAngle  = dwInsideConeAngle;
        p.dwOutsideConeAngle = dwOutsideConeAngle;
    });
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply)
{
    return Set(dwApply, [&](DS3DBUFFER& p) { p.vConeOrientation = Vector(x, y, z); });
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetConeOutsideVolume(LONG lConeOutsideVolume, DWORD dwApply)
{
    // In hundredths of a decibel, from -10000 to 0: -600 is 6 dB quieter outside the cone, and a
    // positive value is out of range.
    return Set(dwApply, [&](DS3DBUFFER& p) { p.lConeOutsideVolume = lConeOutsideVolume; });
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetMaxDistance(D3DVALUE flMaxDistance, DWORD dwApply)
{
    // Beyond this distance the sound gets no quieter. With min 1, max 10 and rolloff 1, a source
    // at 20 is clamped to 10 and plays at 1 / (1 + 9) = 0.1.
    return Set(dwApply, [&](DS3DBUFFER& p) { p.flMaxDistance = flMaxDistance; });
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetMinDistance(D3DVALUE flMinDistance, DWORD dwApply)
{
    // Within this distance the sound stays at full volume. With min 2 and rolloff 1, a source at 4
    // plays at 2 / (2 + 2) = 0.5, and one at 1 is clamped to 2 and plays at 1.0.
    return Set(dwApply, [&](DS3DBUFFER& p) { p.flMinDistance = flMinDistance; });
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetMode(DWORD dwMode, DWORD dwApply)
{
    // The modes are numbered from 0 (normal) through 1 (head relative) to 2 (disabled), so
    // ValidSpatial needs only the upper bound.
    return Set(dwApply, [&](DS3DBUFFER& p) { p.dwMode = dwMode; });
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply)
{
    return Set(dwApply, [&](DS3DBUFFER& p) { p.vPosition = Vector(x, y, z); });
}

HRESULT STDMETHODCALLTYPE Ds3DBuffer::SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply)
{
    return Set(dwApply, [&](DS3DBUFFER& p) { p.vVelocity = Vector(x, y, z); });
}

// -- IDirectSound3DListener ---------------------------------------------------

DsListener::DsListener(DsDevice* device) : m_device(device)
{
    // The settings belong to the device, so listener views of one device all read and change the
    // same set. The hold keeps the device alive under the view.
    m_device->Hold();
}

DsListener::~DsListener()
{
    m_device->Drop();
}

// Works as Ds3DBuffer::Set does, but on the device's listener settings and with ValidListener as
// the judge.
template <class Change>
HRESULT DsListener::Set(DWORD apply, Change change)
{
    bool    applied = false;
    HRESULT hr = m_device->Listener().TrySet("IDirectSound3DListener", "listener parameter out of range", apply,
                                             change, ValidListener, applied);
    // Listener changes are passed on through the device, and only when TrySet has set applied.
    if (applied) m_device->ApplyListener();
    return hr;
}

HRESULT STDMETHODCALLTYPE DsListener::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(riid, IID_IDirectSound3DListener, ppvObject);
}

HRESULT STDMETHODCALLTYPE DsListener::GetAllParameters(LPDS3DLISTENER pListener)
{
    // As for the buffer, dwSize must be filled in beforehand, because a full DS3DLISTENER is
    // written.
    if (!pListener || pListener->dwSize != sizeof(DS3DLISTENER))
        return DsLog("IDirectSound3DListener::GetAllParameters", DSERR_INVALIDPARAM, "wrong DS3DLISTENER size");
    *pListener = m_device->Listener().pending;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsListener::GetDistanceFactor(D3DVALUE* pflDistanceFactor)
{
    return m_device->Listener().Get("IDirectSound3DListener::GetDistanceFactor",
                                    pflDistanceFactor, &DS3DLISTENER::flDistanceFactor);
}

HRESULT STDMETHODCALLTYPE DsListener::GetDopplerFactor(D3DVALUE* pflDopplerFactor)
{
    return m_device->Listener().Get("IDirectSound3DListener::GetDopplerFactor",
                                    pflDopplerFactor, &DS3DLISTENER::flDopplerFactor);
}

HRESULT STDMETHODCALLTYPE DsListener::GetOrientation(D3DVECTOR* pvOrientFront, D3DVECTOR* pvOrientTop)
{
    // Front and top are handed out as a pair, so one null pointer fails the call before anything
    // is written.
    if (!pvOrientFront || !pvOrientTop)
        return DsLog("IDirectSound3DListener::GetOrientation", DSERR_INVALIDPARAM, "null argument");
    *pvOrientFront = m_device->Listener().pending.vOrientFront;
    *pvOrientTop   = m_device->Listener().pending.vOrientTop;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsListener::GetPosition(D3DVECTOR* pvPosition)
{
    return m_device->Listener().Get("IDirectSound3DListener::GetPosition", pvPosition, &DS3DLISTENER::vPosition);
}

HRESULT STDMETHODCALLTYPE DsListener::GetRolloffFactor(D3DVALUE* pflRolloffFactor)
{
    return m_device->Listener().Get("IDirectSound3DListener::GetRolloffFactor",
                                    pflRolloffFactor, &DS3DLISTENER::flRolloffFactor);
}

HRESULT STDMETHODCALLTYPE DsListener::GetVelocity(D3DVECTOR* pvVelocity)
{
    return m_device->Listener().Get("IDirectSound3DListener::GetVelocity", pvVelocity, &DS3DLISTENER::vVelocity);
}

HRESULT STDMETHODCALLTYPE DsListener::SetAllParameters(LPCDS3DLISTENER pcListener, DWORD dwApply)
{
    if (!pcListener || pcListener->dwSize != sizeof(DS3DLISTENER))
        return DsLog("IDirectSound3DListener::SetAllParameters", DSERR_INVALIDPARAM, "wrong DS3DLISTENER size");
    // Replaces all listener values in one change, so they are applied at most once and not field
    // by field.
    return Set(dwApply, [&](DS3DLISTENER& l) { l = *pcListener; });
}

HRESULT STDMETHODCALLTYPE DsListener::SetDistanceFactor(D3DVALUE flDistanceFactor, DWORD dwApply)
{
    return Set(dwApply, [&](DS3DLISTENER& l) { l.flDistanceFactor = flDistanceFactor; });
}

HRESULT STDMETHODCALLTYPE DsListener::SetDopplerFactor(D3DVALUE flDopplerFactor, DWORD dwApply)
{
    return Set(dwApply, [&](DS3DLISTENER& l) { l.flDopplerFactor = flDopplerFactor; });
}

HRESULT STDMETHODCALLTYPE DsListener::SetOrientation(D3DVALUE xFront, D3DVALUE yFront, D3DVALUE zFront,
                                                     D3DVALUE xTop, D3DVALUE yTop, D3DVALUE zTop, DWORD dwApply)
{
    // Front and top change together. Two separate calls of Set could apply the new front with the
    // old top in between, an orientation the caller never asked for.
    return Set(dwApply, [&](DS3DLISTENER& l) {
        l.vOrientFront = Vector(xFront, yFront, zFront);
        l.vOrientTop   = Vector(xTop, yTop, zTop);
    });
}

HRESULT STDMETHODCALLTYPE DsListener::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply)
{
    return Set(dwApply, [&](DS3DLISTENER& l) { l.vPosition = Vector(x, y, z); });
}

HRESULT STDMETHODCALLTYPE DsListener::SetRolloffFactor(D3DVALUE flRolloffFactor, DWORD dwApply)
{
    return Set(dwApply, [&](DS3DLISTENER& l) { l.flRolloffFactor = flRolloffFactor; });
}

HRESULT STDMETHODCALLTYPE DsListener::SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply)
{
    // Only stores the velocity; the position is not moved by it, so a moving listener needs
    // SetPosition as well.
    return Set(dwApply, [&](DS3DLISTENER& l) { l.vVelocity = Vector(x, y, z); });
}

HRESULT STDMETHODCALLTYPE DsListener::CommitDeferredSettings()
{
    // Goes to the device and not through Set, because in DirectSound one commit covers the
    // deferred changes of the 3-D buffers as well as the listener's.
    return m_device->CommitDeferred();
}
