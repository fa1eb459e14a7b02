#pragma once
// Private to the sound facility: where mixed sound goes. Either an SDL audio device whose
// callback mixes the channels, or, with no device, a silent mixer that the clock drives.

// Opens the device when `want_device` and one can be had (on SDL's dummy driver when
// `dummy_driver`); otherwise stays silent.
void OpenAudioOutput(bool want_device, bool dummy_driver);
// Closes the device; the channels go on by the clock from here.
void CloseAudioOutput();
bool AudioDeviceOpen();
// Frames per callback of the open device (0 without one).
int AudioDeviceBufferFrames();

// Holds the audio callback off while channel state changes (nothing without a device).
class AudioLock {
 public:
  AudioLock();
  ~AudioLock();
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

// Without a device: moves the channels on by the time the clock has advanced since the
// last call, mixing into the capture while one runs. With a device: nothing.
void CatchUpWithClock();
