// A flight as a link (the README's "A flight as a link"): "Share this flight" makes a link to the
// page whose fragment holds the recording (`#r=` its raw DEFLATE in base64url without padding,
// `&f=N` held at frame N of the flight, `&c=1` the controls handed over there), and a page
// opened with one reads it, as the native reader does, and plays it as a chosen recording.
// Owns the share box and the link in the address bar; linkParts, toBase64Url and fromBase64Url
// are plain functions.
import { isPlaying } from './clock.js';
import { playLinked, playedRecording, saveBytes, sessionRecording, tell } from './recordings.js';
import { say } from './reader.js';

// The longest link, whole, in bytes: the native reader's (kLongestLink), for the reasons the
// README gives. It also bounds what a link inflates to (24 KiB of DEFLATE, 25 MB at the most).
export const LONGEST_LINK = 32768;

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
const VALUE = new Map([...ALPHABET].map((c, i) => [c, i]));

// A character of a link as a message shows it.
const shown = (c) => (/^[\x21-\x7e]$/.test(c) ? `'${c}'` : 'byte \\x' + c.charCodeAt(0).toString(16).padStart(2, '0'));
const visible = (text) => text.slice(0, 20).replace(/[^\x20-\x7e]/g, (c) => '\\x' + c.charCodeAt(0).toString(16));

export function toBase64Url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const group = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    const characters = Math.min(4, Math.ceil((bytes.length - i) * 4 / 3));
    for (let k = 0; k < characters; ++k) text += ALPHABET[(group >> (18 - 6 * k)) & 63];
  }
  return text;
}

// Throws in the native reader's words for a character outside base64url, or an end that was cut
// (one character of a group, or bits left over that are not zero).
export function fromBase64Url(text) {
  const bytes = new Uint8Array(Math.floor(text.length * 3 / 4));
  let bits = 0, held = 0, made = 0;
  for (let i = 0; i < text.length; ++i) {
    const value = VALUE.get(text[i]);
    if (value === undefined) {
      throw new Error(`the recording is not base64url: ${shown(text[i])} at character ${i + 1} after r=` +
                      (text[i] === '=' ? ' (a link has no padding)' : ''));
    }
    bits = (bits << 6) | value;
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes[made++] = bits >> held;
      bits &= (1 << held) - 1;
    }
  }
  if (held === 6 || bits !== 0) throw new Error('the recording\'s base64url is cut short or damaged at its end');
  return bytes.subarray(0, made);
}

// A fragment's parts, in any order, each once: { data, frame, takeOver }; throws in the native
// reader's words.
export function linkParts(fragment) {
  const read = { data: '', frame: 0, takeOver: false };
  const seen = new Set();
  for (const part of fragment.split('&')) {
    const equals = part.indexOf('=');
    const key = equals < 0 ? '' : part.slice(0, equals), value = part.slice(equals + 1);
    if (!['r', 'f', 'c'].includes(key)) throw new Error(`the link has a part it does not know: '${visible(part)}'`);
    if (seen.has(key)) throw new Error(`the link has ${key}= twice`);
    seen.add(key);
    if (key === 'r') read.data = value;
    if (key === 'f') {
      if (!/^\d{1,5}$/.test(value) || +value < 1 || +value > 32767) throw new Error('f= is not a frame from 1 to 32767');
      read.frame = +value;
    }
    if (key === 'c') {
      if (value !== '0' && value !== '1') throw new Error('c= is neither 0 nor 1');
      read.takeOver = value === '1';
    }
  }
  if (!read.data) throw new Error('the link has no recording: r= is missing or empty');
  if (read.takeOver && !read.frame) throw new Error('c=1 hands over at f=N, and the link has no f=');
  return read;
}

// Whether a fragment is a link's: one of its parts is r=, f= or c=.
export const isLinkFragment = (fragment) => /(^|&)[rfc]=/.test(fragment);

// The fragment for a recording's DATA, held at `frame` (0: from the start, playing), handed over there.
export const fragmentOf = (data, frame, takeOver) =>
  'r=' + data + (frame > 0 ? '&f=' + frame + (takeOver ? '&c=1' : '') : '');

// Bytes through a (de)compression stream, read here: a Response reading it would say only
// "Failed to fetch" for any error.
async function through(bytes, stream) {
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  const parts = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return new Uint8Array(await new Blob(parts).arrayBuffer());
    parts.push(value);
  }
}

// The browser's inflater says what went wrong in its own words: they are read for the native ones.
async function inflate(bytes) {
  try {
    return await through(bytes, new DecompressionStream('deflate-raw'));
  } catch (e) {
    if (/truncated/i.test(e.message)) throw new Error('the recording\'s DEFLATE stream is cut short');
    if (/junk/i.test(e.message)) throw new Error('bytes follow the end of the recording\'s DEFLATE stream');
    throw new Error('the recording is not raw DEFLATE (' + e.message.replace(/\.$/, '') + ')');
  }
}

// ---- A link opened ----

// Whether this load was opened with a link.
export const linkInAddress = () => isLinkFragment(location.hash.slice(1));

// The link read before the module starts: its recording handed to the page's recordings
// (checked there by the program's own reader once it runs), or why not said. Either way the
// fragment leaves the address bar, so that a reload, "Play a recording" or a ready approach
// (each a reload) does not play the link again unasked. Never rejects.
export async function takeLink() {
  const link = location.href;
  history.replaceState(history.state, '', location.pathname + location.search);
  try {
    if (link.length > LONGEST_LINK) {
      throw new Error(`the link is ${link.length} bytes, longer than the ${LONGEST_LINK} a link may be`);
    }
    const parts = linkParts(link.slice(link.indexOf('#') + 1));
    const text = await inflate(fromBase64Url(parts.data));
    playLinked(text, parts.frame ? { frame: parts.frame, takeOver: parts.takeOver } : null);
  } catch (e) {
    tell('This link cannot be played: ' + e.message + '.');
  }
}

// ---- Share this flight ----

let box = null, field = null, said = null;
let shownFrame = 0;  // the flight's own number of the frame the replay shows; 0 when none
let offer = null;  // what the box offers: { data, frame, bytes }

// Told every status of a replay: the frame shown, while the replay's (not once taken over).
export function noteReplayStatus(status) {
  shownFrame = status.stage === 'takenOver' ? 0 : status.frame > 0 ? status.frame : shownFrame;
}

function sayShare(words) {
  said.textContent = words;
  said.hidden = !words;
  if (words) say(words);
}

const byId = (id) => document.getElementById(id);
const pageAddress = () => location.origin + location.pathname;

// The link as the box's choices make it; too long, the download is offered in its place.
function showLink() {
  const from = byId('share-from').checked;
  const take = byId('share-take').checked;
  const link = pageAddress() + '#' + fragmentOf(offer.data, from || take ? offer.frame : 0, take);
  const tooLong = link.length > LONGEST_LINK;
  field.value = tooLong ? '' : link;
  for (const id of ['share-link', 'share-copy']) byId(id).hidden = tooLong;
  byId('share-send').hidden = tooLong || typeof navigator.share !== 'function';
  byId('share-save').hidden = !tooLong;
  sayShare(tooLong ? `This flight is too long for a link: its link would be ${link.length} bytes, and a link ` +
                     `holds ${LONGEST_LINK} at the most. Download the recording instead, and send the file.` : '');
}

async function share() {
  // In a replay the recording played; else the page's own, as it would end now.
  const replay = isPlaying();
  const bytes = replay ? playedRecording() : sessionRecording();
  box.hidden = false;
  if (replay && !bytes) {
    offer = null;
    for (const id of ['share-link', 'share-copy', 'share-send', 'share-save', 'share-choices']) byId(id).hidden = true;
    sayShare('This recording is far too long for a link (a link holds at most 25 MB of recording): send its file itself.');
    return;
  }
  if (!bytes || bytes.length === 0) {
    offer = null;
    for (const id of ['share-link', 'share-copy', 'share-send', 'share-save', 'share-choices']) byId(id).hidden = true;
    sayShare('Nothing to share yet: the recording is empty.');
    return;
  }
  const frame = replay ? shownFrame : 0;
  offer = { data: toBase64Url(await through(bytes, new CompressionStream('deflate-raw'))), frame, bytes };
  byId('share-choices').hidden = frame === 0;
  byId('share-frame').textContent = String(frame);
  if (frame === 0) byId('share-from').checked = byId('share-take').checked = false;
  showLink();
}

async function copy() {
  field.focus();
  try {
    if (!navigator.clipboard) throw new Error('this browser gives the page no clipboard here');
    await navigator.clipboard.writeText(field.value);
    sayShare('The link is copied.');
  } catch (e) {
    sayShare('Not copied (' + e.message + '): the link is selected, copy it with Ctrl+C or a long press.');
  }
}

export function startShare() {
  box = byId('share');
  field = byId('share-link');
  said = byId('share-said');
  field.addEventListener('focus', () => field.select());
  byId('share-flight').addEventListener('click', () => {
    share().catch((e) => sayShare('The link could not be made: ' + e.message));
  });
  byId('share-copy').addEventListener('click', copy);
  byId('share-send').addEventListener('click', () => {
    navigator.share({ title: 'A trijet flight', url: field.value }).catch((e) => {
      if (e.name !== 'AbortError') sayShare('Not sent (' + e.message + '): copy the link instead.');
    });
  });
  byId('share-save').addEventListener('click', () => saveBytes(offer.bytes, 'trijet-recording.txt', 'text/plain'));
  // The controls handed over at a frame: held there too.
  byId('share-take').addEventListener('change', () => {
    if (byId('share-take').checked) byId('share-from').checked = true;
    showLink();
  });
  byId('share-from').addEventListener('change', () => {
    if (!byId('share-from').checked) byId('share-take').checked = false;
    showLink();
  });
  // A link pasted into the address bar of this page's tab changes only its fragment: the page is
  // loaded again to play it (a flight on asks first, as any reload).
  window.addEventListener('hashchange', () => {
    if (linkInAddress()) location.reload();
  });
}
