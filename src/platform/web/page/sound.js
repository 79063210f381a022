// The beep: a square wave of 800 Hz for 0.22 s, when the sound is on. Owns the audio context,
// which a browser lets start only from a key or a tap.

let audio = null;
let soundBox = null;

export function startSound(checkbox) {
  soundBox = checkbox;
}

export function startAudio() {
  if (audio || !(window.AudioContext || window.webkitAudioContext)) return;
  audio = new (window.AudioContext || window.webkitAudioContext)();
}

export function tone() {
  if (!audio || !soundBox.checked) return;
  const oscillator = audio.createOscillator();
  const gain = audio.createGain();
  oscillator.type = 'square';
  oscillator.frequency.value = 800;
  gain.gain.value = 0.08;
  oscillator.connect(gain).connect(audio.destination);
  const at = audio.currentTime;
  oscillator.start(at);
  oscillator.stop(at + 0.22);
}
