/*
 * Shows one image or sprite frame, drawn over the node's whole content rectangle. Setting either
 * also resizes the node, replacing a size set earlier.
 */
#include "engine/ImageView.h"

ImageView* ImageView::create(const std::string& name, ImageSource source) {
    auto* view = new ImageView();
    view->autorelease();
    view->loadTexture(name, source);
    return view;
}

void ImageView::loadTexture(const std::string& name, ImageSource source) {
    image_.load(name, source);
    // An empty image leaves the node's size as it was.
    if (!image_.empty()) setContentSize(image_.getSize());
}

void ImageView::setSpriteFrame(SpriteFrame* frame) {
    image_.setFrame(frame);
    if (!image_.empty()) setContentSize(image_.getSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    image_.draw(renderer, Rect(0, 0, getContentSize().width, getContentSize().height), nodeToWorld, displayedTint());
}
