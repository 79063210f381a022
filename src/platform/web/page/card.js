// The landing card as a picture: the program draws it as SVG (the same text as
// trijet --debrief FILE --card OUT.svg); here it becomes a PNG of 1200x630, the size of a link's
// preview, offered by "Download the landing card" once a landing has been debriefed.
import { landingCard } from './machine.js';
import { saveBytes, tell } from './recordings.js';

const WIDTH = 1200;
const HEIGHT = 630;

let button = null;

// The SVG drawn into a canvas of the card's size, as a PNG.
export function cardPng(svgText) {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(new Blob([svgText], { type: 'image/svg+xml' }));
    const image = new Image(WIDTH, HEIGHT);
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = WIDTH;
      canvas.height = HEIGHT;
      canvas.getContext('2d').drawImage(image, 0, 0, WIDTH, HEIGHT);
      URL.revokeObjectURL(url);
      canvas.toBlob((png) => (png ? resolve(png) : reject(new Error('the card gave no PNG'))), 'image/png');
    };
    image.onerror = () => {
      URL.revokeObjectURL(url);
      reject(new Error('the card could not be drawn'));
    };
    image.src = url;
  });
}

// Told by the program each time the debrief closes a landing.
export function landed() {
  if (button) button.hidden = false;
}

export function startCard() {
  button = document.getElementById('save-card');
  button.addEventListener('click', () => {
    const svg = landingCard();
    if (!svg) {
      tell('No landing card yet: no landing has been debriefed.');
      return;
    }
    cardPng(svg).then((png) => saveBytes(png, 'trijet-landing-card.png', 'image/png')).catch((e) => tell('The landing card could not be made: ' + e.message));
  });
}
