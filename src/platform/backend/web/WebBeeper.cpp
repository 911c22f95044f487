/*
 * Each kind of beep is synthesised once, at its first use after the audio context exists, and kept
 * by the page as a buffer; later beeps pass only the kind.
 */
#include "WebBeeper.h"

#include "platform/backend/BeepSound.h"

#include <emscripten.h>

#include <vector>

namespace platform {

// Capturing on the window runs start ahead of handlers on the page's elements; without Web Audio
// the context stays null.
EM_JS(void, web_prepare_audio, (), {
  const audio = Module.numbrioAudio = { context: null, sounds: new Map(), playing: null };
  const start = () => {
    if (audio.context)
      return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context)
      audio.context = new Context();
    window.removeEventListener('pointerdown', start, true);
    window.removeEventListener('keydown', start, true);
  };
  window.addEventListener('pointerdown', start, true);
  window.addEventListener('keydown', start, true);
});

EM_JS(int, web_audio_ready, (), { return Module.numbrioAudio.context ? 1 : 0; });

// The byte address is halved to index 16-bit words; dividing by 32768 gives Web Audio's range, so
// 16384 becomes 0.5.
EM_JS(void, web_keep_sound, (int kind, const int16_t* samples, int count, int rate), {
  const audio = Module.numbrioAudio;
  const buffer = audio.context.createBuffer(1, count, rate);
  const channel = buffer.getChannelData(0);
  for (let i = 0; i < count; ++i)
    channel[i] = HEAP16[(samples >> 1) + i] / 32768;
  audio.sounds.set(kind, buffer);
});

// A stopped sound's onended arrives after playing names its successor, hence the comparison before
// clearing.
EM_JS(void, web_play_sound, (int kind), {
  const audio = Module.numbrioAudio;
  const buffer = audio.sounds.get(kind);
  if (!buffer)
    return;
  if (audio.playing)
    audio.playing.stop();
  const source = audio.context.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.context.destination);
  source.onended = () => {
    if (audio.playing === source)
      audio.playing = null;
  };
  source.start();
  audio.playing = source;
});

WebBeeper::WebBeeper()
{
    web_prepare_audio();
}

void WebBeeper::beep(uint16_t kind)
{
    // This must precede the insert: a kind marked as sent without a context would stay silent for
    // good.
    if (!web_audio_ready())
        return;
    if (m_sent.insert(kind).second) {
        std::vector<int16_t> samples = beep_sound::synthesise(kind);
        web_keep_sound(kind, samples.data(), static_cast<int>(samples.size()), beep_sound::SAMPLE_RATE);
    }
    web_play_sound(kind);
}

} // namespace platform
